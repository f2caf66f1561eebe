#pragma once
// Memory the program has freed but the heap still holds, given back to the
// system. After an edit, the heap keeps the pages of the frame just let go;
// the closing check reads the file again into tables of its own, which do not
// fit in those holes, and would stand beside them at its peak.
void GiveFreedMemoryBack();
