#include "model/laser_path_rec.h"

#include "model/piece_element.h"

namespace {

void ClosePath(CPointList& path) {
    if (path.size() > 2 && path.back() != path.front()) path.push_back(path.front());
}

}  // namespace

bool CGLaserPathRec::Fill(int sizeIndex, CGPPrimitive* laserTemplate) {
    Reset();
    size = sizeIndex;
    element = laserTemplate;
    if (!laserTemplate) return false;
    laserTemplate->GetSizeFirstPath(sizeIndex, firstPath);
    ClosePath(firstPath);
    if (firstPath.size() > 3) firstPoints = firstPath;
    laserTemplate->GetSizeSecondPath(sizeIndex, secondPath);
    ClosePath(secondPath);
    if (secondPath.size() > 3) secondPoints = secondPath;
    return !firstPoints.empty() || !secondPoints.empty();
}
