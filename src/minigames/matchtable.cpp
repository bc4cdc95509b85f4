/*
 * Keeps one table pointer that is never null, so matchTable() can dereference it unchecked.
 */
#include "minigames/matchtable.h"

namespace {
TMatchTable noTable;
TMatchTable* current = &noTable;
}  // namespace

TMatchTable& matchTable() { return *current; }

void setMatchTable(TMatchTable* table) { current = table ? table : &noTable; }

bool matchTableConnected() { return current != &noTable; }
