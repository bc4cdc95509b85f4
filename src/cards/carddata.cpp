/*
 * Fills the global catalogues of card definitions, wild cards and backgrounds from data files, and
 * answers lookups on them. Both card loaders go through one reader, which loads the numbered
 * images first, then builds each definition around one of them and hands it to the caller's sink,
 * where the target list is chosen. Lookups scan those lists in order and return the shared objects
 * themselves, so they find nothing until the matching loader has run. Backgrounds are read as id
 * and path only; their pictures are loaded later, by the check.
 */
#include "cards/carddata.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "cards/card.h"
#include "cards/tablehelpers.h"
#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/textutil.h"
#include "datafile/vcmfile.h"
#include "platform/system.h"

TCardDataList cardsList;
TCardDataList rsCardsList;
TCardDataList specCardsList;
std::vector<TBackgroundPtr> backGrounds;

namespace {

constexpr int kCardImageFlags = plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE;

// The leading integer of a text: blanks and a sign allowed, reading stops at
// the first character that is not a digit; 0 when no digit follows.
int leadingInt(const std::string& text) {
  // For example, " -12x" gives -12, while "x12" and a lone "+" give 0.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The index steps past either sign, but only a minus sets the flag.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  // The cast matters because isdigit is undefined for negative char values, which bytes above 127
  // can be.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    v = v * 10 + (text[i++] - '0');
    if (v > 1000000000LL) break;  // a rank or a size never comes near this
  }
  return static_cast<int>(negative ? -v : v);
}

using tablehelp::upper;

plat::ImagePtr loadClassImage(const std::string& path, int flags) {
  auto img = plat::loadImage(path, flags);
  plat::midHandleImage(img);
  return img;
}

// Reads the image entries and the card entries of a catalogue file. Every
// definition goes to `sink`. `stripsOnly` is the wild-card catalogue's rule:
// every image is a strip, so all three sizes are required.
void readCatalogue(const std::string& path, bool stripsOnly,
                   void (*sink)(const TCardDataPtr& definition)) {
  auto file = loadVCMFile(path);
  std::vector<plat::ImagePtr> images;

  // A card names its image by number: an image entry missing from the
  // numbering stays a slot without a picture, so those after it keep theirs.
  const int imgCount = readListCount(*file, "cards::imgs", kListLimit);
  const auto listedImages = presentItems(*file, "cards::img", false, 1, imgCount);
  reportMissingItems(*file, "cards::img", 1, imgCount, listedImages);
  images.resize(static_cast<size_t>(imgCount));
  for (int i : listedImages) {
    std::string key = "cards::img" + std::to_string(i);
    std::string url = file->getString(key, 0);
    auto sizes = rozbijTekst(file->getString(key, 1), " ");
    plat::ImagePtr img;
    // The size text reads "width height frames". An empty text or a width of 0 means a plain
    // image, unless the catalogue holds strips only.
    int w = sizes.empty() ? 0 : leadingInt(sizes[0]);
    if (stripsOnly || w > 0) {
      if (sizes.size() >= 3 && w > 0) {
        int h = leadingInt(sizes[1]);
        int frames = leadingInt(sizes[2]);
        if (h > 0 && frames > 0) img = plat::loadAnimImage(url, w, h, 0, frames, kCardImageFlags);
      } else {
        reportProblem("bad image size in " + path + " : " + key);
      }
    } else {
      img = plat::loadImage(url, kCardImageFlags);
    }
    plat::midHandleImage(img);
    images[static_cast<size_t>(i - 1)] = img;
  }

  // Cards come after the whole image pass, since each takes its picture from the finished table.
  for (int n : listedItems(*file, "cards::i", "cards::c", true)) {
    std::string base = "cards::c" + std::to_string(n) + "::";
    int imgIndex = truncInt(file->getFloat(base + "img"));
    if (imgIndex < 1 || imgIndex > static_cast<int>(images.size())) {
      // A definition without a picture could be dealt but never drawn; leave it out.
      reportProblem("card c" + std::to_string(n) + " of " + path + " names no image");
      continue;
    }
    auto cd = std::make_shared<TCardData>();
    cd->id = truncInt(file->getFloat(base + "id"));
    // Image numbers start at 1 and slots at 0, so "img" 1 takes images[0]; cards naming the same
    // number share one picture.
    cd->img = images[imgIndex - 1];
    cd->frame = truncInt(file->getFloat(base + "frame"));
    cd->nazwa = file->getString(base + "nazwa");
    cd->kolor = truncInt(file->getFloat(base + "kolor"));
    cd->seqN = seqNFromNazwa(cd->nazwa);
    sink(cd);
  }
}

template <class List>
typename List::value_type findById(const List& list, int id) {
  // The first match wins when an id occurs twice, and null entries are skipped.
  for (const auto& item : list)
    if (item && item->id == id) return item;
  return nullptr;
}

}  // namespace

// Text without a leading number gives 0, so "10" yields 10 but a lower-case "a" yields 0.
int seqNFromNazwa(const std::string& nazwa) {
  if (nazwa == "A") return 14;
  if (nazwa == "K") return 13;
  if (nazwa == "Q") return 12;
  if (nazwa == "J") return 11;
  return leadingInt(nazwa);
}

int loadCards(const std::string& path) {
  for (int i = 0; i < 3; ++i)
    TCard::reversImg[i] =
        loadClassImage("gfx/cards/card-revers-" + std::to_string(i + 1) + ".png", kCardImageFlags);
  TCard::mask = loadClassImage("gfx/cards/mask.png", plat::DEFAULT_IMAGE_FLAGS);
  static const char* const kBonus[] = {"shuffle", "retry", "undo", "restore"};
  // Slots follow the bonus codes: 0 is no bonus and has no picture, so "shuffle" lands in slot 1
  // and "restore" in slot 4. Reordering the names would put the wrong mark on a card.
  TCard::bonusImg[0] = nullptr;
  for (int i = 0; i < 4; ++i)
    TCard::bonusImg[i + 1] =
        loadClassImage(std::string("gfx/cards/") + kBonus[i] + "-card.png", kCardImageFlags);

  cardsList = {};
  // The id alone picks the list: 52 goes to the ordinary cards, 101 to the special ones.
  readCatalogue(path, false, [](const TCardDataPtr& cd) {
    (cardid::isSpecial(cd->id) ? rsCardsList : cardsList).push_back(cd);
  });
  return 0;
}

int loadSpecCards(const std::string& path) {
  specCardsList = {};
  readCatalogue(path, true, [](const TCardDataPtr& cd) { specCardsList.push_back(cd); });
  return 0;
}

int loadPowerUps() { return 0; }

int loadBackGrounds(const std::string& path) {
  backGrounds = {};
  auto file = loadVCMFile(path);
  for (int k : numberedItems(*file, "backgrounds::i", "backGrounds::bg", true)) {
    std::string base = "backGrounds::bg" + std::to_string(k) + "::";
    auto bg = std::make_shared<TBackground>();
    bg->id = truncInt(file->getFloat(base + "id"));
    bg->url = file->getString(base + "url");
    backGrounds.push_back(bg);
  }
  return 0;
}

int TBackground::loadMe() {
  img = plat::loadImage(url, plat::DEFAULT_IMAGE_FLAGS);
  // The flag is set on the first failure, so a later direct call tries the file again but raises
  // no second message.
  if (!img && !reported) {
    reported = true;
    plat::notify("Backgroud file '" + url + "' not found!");
  }
  return 0;
}

int TBackground::check() {
  // After a reported failure this stops retrying, which spares a file access on each call.
  if (!img && !reported) loadMe();
  return 0;
}

TCardDataPtr getCardDataByID(int id) {
  // Ids from 101 on are filed only in the second list, so they are found by the fallback.
  if (auto cd = findById(cardsList, id)) return cd;
  return findById(rsCardsList, id);
}

TCardDataPtr getCardData(const std::string& nazwa, int kolor) {
  // Both sides are upper-cased, so "k" finds "K"; special cards are not searched.
  std::string wanted = upper(nazwa);
  for (const auto& cd : cardsList)
    if (cd && cd->kolor == kolor && upper(cd->nazwa) == wanted) return cd;
  return nullptr;
}

TCardDataPtr getSpecCardData(int id) { return findById(specCardsList, id); }

TBackgroundPtr getBackground(int id) { return findById(backGrounds, id); }

// The deck is a new list holding the catalogue's own objects, so removing entries from it leaves
// the catalogue intact, but changing a definition changes it everywhere.
TCardDataList createSimpleDeck() {
  TCardDataList deck;
  for (const auto& cd : cardsList)
    if (cd && cardid::isDealt(cd->id)) deck.push_back(cd);
  return deck;
}
