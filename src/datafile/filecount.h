#pragma once

#include <string>

#include "datafile/vcmfile.h"

// Counts read from data files are outside input: a list is never read past the
// entries its group really holds, so a broken count of a million costs nothing
// and a count of -3 reads nothing. `groupPath` names the group ("level::cards");
// `nested` counts its nested groups, otherwise its entries.
int boundedCount(const TVCMFile& file, const std::string& groupPath, float count, bool nested);

// One "Napotkano problem : " line on standard output.
void reportProblem(const std::string& text);
