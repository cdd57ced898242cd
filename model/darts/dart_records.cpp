#include "model/darts/dart_records.h"

void CGPDartRecordV::Write(CArchive& ar, const CMirrorLine& mirror) const {
    for (CPoint p : {legEnd1, legEnd2, tip}) PutPoint(ar, p, mirror);
    for (const CPointList* l : {&leg1, &leg2}) PutPointList(ar, *l, mirror);
}

void CGPDartRecord4::Write(CArchive& ar, const CMirrorLine& mirror) const {
    for (CPoint p : {legEnd1, legEnd2, waist, mirrorWaist, tip}) PutPoint(ar, p, mirror);
    for (const CPointList* l : {&leg1, &leg2, &mirrorLeg1, &mirrorLeg2}) PutPointList(ar, *l, mirror);
}

void CGPDartRecord16::Write(CArchive& ar, const CMirrorLine& mirror) const {
    for (CPoint p : {end1, end2, waist, mirrorWaist}) PutPoint(ar, p, mirror);
    for (const CPointList* l : {&leg1, &leg2, &mirrorLeg1, &mirrorLeg2}) PutPointList(ar, *l, mirror);
}
