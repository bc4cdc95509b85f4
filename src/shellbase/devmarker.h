#pragma once

// The developer keys and aids of the menus and the tournament screens work
// only while a marker entry named "Cheats.txt" lies in the working folder.
// The name is matched in any case ("cheats.txt", "CHEATS.txt" count alike)
// and a folder of that name counts as well as a file. The marker can come
// and go while the game runs: a change shows at the next call.
bool developerMarker();
