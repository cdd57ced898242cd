// The one place that chooses the seam-line builder by the largest seam
// version among a curve's records. Versions 101 to 103 are built by the
// version-100 builder until their own builders are added here.
#include "model/curves/pattern_curve.h"

namespace {
using SeamBuilder = void (CGPCurve::*)(int, CPointList&);

struct SeamVersionEntry {
    int version;
    SeamBuilder builder;
};

const SeamVersionEntry kSeamBuilders[] = {
    {101, &CGPCurve::CalcSeamLineV100},
    {102, &CGPCurve::CalcSeamLineV100},
    {103, &CGPCurve::CalcSeamLineV100},
};
}  // namespace

void CGPCurve::CalcSeamLine(int size, CPointList& seam) {
    const int version = GetMaxSeamVersion();
    for (const SeamVersionEntry& e : kSeamBuilders)
        if (e.version == version) {
            (this->*e.builder)(size, seam);
            return;
        }
    CalcSeamLineV100(size, seam);   // 100, and any version this program does not know
}
