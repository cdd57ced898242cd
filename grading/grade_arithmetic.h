// Per-size grade data in its three forms and the two table edits every
// grading table offers ("均码" and "各码相等").
//
//   values        each size counted from the base size
//   steps         each size counted from its neighbour toward the base size
//                 ("相对档差"); group bases are chained group base to group base
//   group offsets each size counted from its group's base, each group base
//                 from the base size (shown as "绝对档差")
//
// The order of accumulation follows the size groups of the style; every
// division truncates toward zero. Arrays must hold one entry per size; an
// array of another length, a null style or a style without sizes leaves the
// output empty (conversions) or the array unchanged (edits).
#pragma once

#include <vector>

#include "grading/size_layout.h"
#include "platform/types.h"

class CGStyle;

// Edit modes: the array holds values or steps.
enum : int { kGradeArrayValues = 1, kGradeArraySteps = 2 };

void GradeStepsToValues(const std::vector<int>& steps, std::vector<int>& values, const CGStyle* style);
void GradeValuesToSteps(const std::vector<int>& values, std::vector<int>& steps, const CGStyle* style);
// "均码": (group, position) is the picked size; allGroups applies the edit to every group.
void GradeMakeEven(std::vector<int>& array, int mode, int group, int position, int allGroups,
                   const CGStyle* style);
// "各码相等".
void GradeMakeEqual(std::vector<int>& array, int mode, int group, int position, int allGroups,
                    const CGStyle* style);
void GradePointStepsToValues(const std::vector<CPoint>& steps, std::vector<CPoint>& values, const CGStyle* style);
void GradePointValuesToSteps(const std::vector<CPoint>& values, std::vector<CPoint>& steps, const CGStyle* style);
void GradePointGroupOffsetsToValues(const std::vector<CPoint>& offsets, std::vector<CPoint>& values,
                                    const CGStyle* style);

// The double forms for per-size lengths and ratios: the same rules, but
// "均码" divides exactly. A null array is left alone.
void GradeStepsToValuesD(const std::vector<double>& steps, std::vector<double>& values, const CGStyle* style);
void GradeValuesToStepsD(const std::vector<double>& values, std::vector<double>& steps, const CGStyle* style);
void GradeMakeEvenD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                    const CGStyle* style);
void GradeMakeEqualD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                     const CGStyle* style);
void GradeStepsToValuesD(const std::vector<double>& steps, std::vector<double>& values,
                         const CGradeSizeLayout& layout);
void GradeValuesToStepsD(const std::vector<double>& values, std::vector<double>& steps,
                         const CGradeSizeLayout& layout);
void GradeMakeEvenD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                    const CGradeSizeLayout& layout);
void GradeMakeEqualD(std::vector<double>* array, int mode, int group, int position, int allGroups,
                     const CGradeSizeLayout& layout);

// The same on a layout read beforehand (tables that convert many arrays).
void GradeStepsToValues(const std::vector<int>& steps, std::vector<int>& values, const CGradeSizeLayout& layout);
void GradeValuesToSteps(const std::vector<int>& values, std::vector<int>& steps, const CGradeSizeLayout& layout);
void GradeMakeEven(std::vector<int>& array, int mode, int group, int position, int allGroups,
                   const CGradeSizeLayout& layout);
void GradeMakeEqual(std::vector<int>& array, int mode, int group, int position, int allGroups,
                    const CGradeSizeLayout& layout);
void GradePointStepsToValues(const std::vector<CPoint>& steps, std::vector<CPoint>& values,
                             const CGradeSizeLayout& layout);
void GradePointValuesToSteps(const std::vector<CPoint>& values, std::vector<CPoint>& steps,
                             const CGradeSizeLayout& layout);
void GradePointGroupOffsetsToValues(const std::vector<CPoint>& offsets, std::vector<CPoint>& values,
                                    const CGradeSizeLayout& layout);
// Values to group offsets (the inverse of the function above).
void GradePointValuesToGroupOffsets(const std::vector<CPoint>& values, std::vector<CPoint>& offsets,
                                    const CGradeSizeLayout& layout);
