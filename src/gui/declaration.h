#pragma once

#include <memory>
#include <string>
#include <vector>

// The records a GUI description file is read into before the widgets are
// made: key/value entries, and (inside a menu bar only) nested declarations.

// Base of the two record kinds, so a nested body can hold both in file order.
class TDeclItem {
 public:
  virtual ~TDeclItem() = default;
  virtual void wyprintuj(const std::string& prefix) const = 0;
};

using TDeclItemPtr = std::shared_ptr<TDeclItem>;

// One "KEY = value" line. The key keeps its case; readers compare it upper-cased.
class TSimpleEntry : public TDeclItem {
 public:
  void wyprintuj(const std::string& prefix) const override;

  std::string _typ;
  std::string _value;
};

using TSimpleEntryPtr = std::shared_ptr<TSimpleEntry>;
using TEntryList = std::vector<TSimpleEntryPtr>;

// One nested declaration (a menu or a submenu of a menu bar). Children may
// be null where a nested body lost its closing brace.
class TSmallObject : public TDeclItem {
 public:
  void wyprintuj(const std::string& prefix) const override;

  std::vector<TDeclItemPtr> _tokeny;
  std::string _typ;
  std::string _name;
  std::string _tytul;
};

using TSmallObjectPtr = std::shared_ptr<TSmallObject>;
using TNestedList = std::vector<TSmallObjectPtr>;
