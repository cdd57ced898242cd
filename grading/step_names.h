// The size column of the grading tables with step names: each size shown
// as "own - other", the other being the size its value is counted from in
// the step mode (relative, absolute or small to large).
#pragma once

#include <string>
#include <vector>

#include "grading/size_layout.h"

std::vector<std::string> GradeStepNames(const CGradeSizeLayout& layout, const std::vector<std::string>& names,
                                        int mode);
