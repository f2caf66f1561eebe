#pragma once
// Moving the characters of a row on the terminal itself, with its delete-
// and insert-character capabilities, so that text shifted by a typed or an
// erased character need not be sent again. Call between refreshes of curses,
// then tell curses what the row shows (its curscr).

// Whether the terminal can delete and insert characters.
bool TerminalMovesCharacters();

// Deletes `count` characters at column deleteAt, which pulls the rest of the
// row left, then inserts `count` blanks at column insertAt, which pushes it
// right again: the cells between the two columns move by `count`, the rest
// of the row stays. Rows and columns from 0; sent at once.
void MoveCharacters(int row, int deleteAt, int insertAt, int count);
