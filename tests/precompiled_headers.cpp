// The object that carries the test programs' precompiled headers: nothing of
// its own.
