#pragma once
// Items named in a sentence as the messages name them.
#include <string>
#include <vector>

// "a", "a e b", "a, b e c".
std::string Enumeration(const std::vector<std::string>& items);
