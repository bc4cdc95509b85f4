/*
 * Fills two shared dialog texts from one load of the popup file; both start out empty.
 */
#include "profiles/teksty.h"

#include "datafile/txtfile.h"
#include "platform/system.h"

std::string Teksty::txtEnterNewProfileName;
std::string Teksty::txtUsuniecieProfilu;

// Calling it again overwrites both texts.
void Teksty::setup() {
  const auto file = loadTxtFile("txt/popup.txt");
  txtEnterNewProfileName = readTxtData(file, 1);
  txtUsuniecieProfilu = readTxtData(file, 3);
  plat::print("USUNIECIE : " + txtUsuniecieProfilu);
}
