#pragma once

#include <QString>

// Where the save dialogs start: the folder the last picture or animation was
// saved in while it is still there, the user's pictures folder otherwise, or
// the home folder where there is no pictures folder.
QString SaveFolder();

// Remembers the folder of a file the user chose to save to, for this run and
// the next ones.
void RememberSaveFolder(const QString& savedFile);
