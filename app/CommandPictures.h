#pragma once

#include <QIcon>

// The picture of the command at index in the image list (0 New, 1 Open, 2 Save, 3 edit, 4
// About, 5 Exit, 6 Undo, 7 Redo), drawn so that it stays crisp on a screen scaled twice; no
// picture for any other index.
QIcon CommandPicture(int index);
