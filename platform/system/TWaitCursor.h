#pragma once

// The busy cursor over every window of the program for the object's life, for work that keeps
// the program from taking input.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
