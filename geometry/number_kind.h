// Which number literals of a typed formula are lengths. Users write grade
// formulas such as A*0.5+2 without unit marks: the 0.5 is a factor and the 2
// a length in the display unit. The literals are chosen so that every
// additive term has the length exponent the formula must give: 1 for a
// length formula, 0 for a plain-number formula.
#pragma once

#include "geometry/expr_evaluator.h"

#include <string>
#include <vector>

// The dimension of a list whose length exponent cannot be determined.
constexpr int kUndefinedDimension = 2147483647;

// Numbers the tokens (index 0, 1, ...) and marks the literals that are
// lengths with EXPR_LENGTH. nameSelector 2 makes the formula a plain number.
void InferNumberKinds(CExprTokenList& tokens, int nameSelector, const std::vector<std::string>& lengthNames);

// Decides the literal kinds of list, term by term, for the target dimension,
// and writes EXPR_LENGTH into the token of `tokens` with the same index for
// every literal it makes a length. Terms with no fitting choice stay plain.
void AssignNumberKinds(const CExprTokenList& list, int target, const std::vector<std::string>& lengthNames,
                       CExprTokenList& tokens);

// The length exponent of a token list from the dimensions its tokens carry,
// or kUndefinedDimension.
int GetDimension(const CExprTokenList& list);
bool HasDimension(const CExprTokenList& list, int target);

// The first parenthesized group at the top level: true when a closing
// parenthesis was found; open is -1 when it came before any opening one.
bool FindParenGroup(const CExprTokenList& list, int& open, int& close);

// The candidate sets of k plain literals among n, in the order they are
// tried (a set may come up more than once).
std::vector<std::vector<int>> Combinations(int n, int k);
