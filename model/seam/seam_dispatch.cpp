// The one place that chooses the seam-line builder by the largest seam
// version among a curve's records. Every version has its own builder; a
// version this program does not know is built by the newest builder below it.
#include "model/curves/pattern_curve.h"

namespace {
using SeamBuilder = void (CGPCurve::*)(int, CPointList&);

struct SeamVersionEntry {
    int version;
    SeamBuilder builder;
};

const SeamVersionEntry kSeamBuilders[] = {
    {100, &CGPCurve::CalcSeamLineV100},
    {101, &CGPCurve::CalcSeamLineV101},
    {102, &CGPCurve::CalcSeamLineV102},
    {103, &CGPCurve::CalcSeamLineV103},
};
}  // namespace

void CGPCurve::CalcSeamLine(int size, CPointList& seam) {
    const int version = GetMaxSeamVersion();
    const SeamVersionEntry* chosen = &kSeamBuilders[0];
    for (const SeamVersionEntry& e : kSeamBuilders)
        if (e.version <= version) chosen = &e;
    (this->*chosen->builder)(size, seam);
}
