#pragma once
// The keyboard prompt: one typed line split into items, one per variable, with
// the "Ricominciare da capo" and "Overflow" redo.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"

enum class PromptForm { plain, questionMark };  // questionMark prints "? " behind the prompt

// A variable the typed line fills: a number (single) or a text (code page 437).
using InputVariable = std::variant<float*, std::string*>;

// `prompt` is code page 437. No variable changes until the whole line is valid.
void KeyboardInput(Console& console, std::string_view prompt, PromptForm form,
                   const std::vector<InputVariable>& variables);
