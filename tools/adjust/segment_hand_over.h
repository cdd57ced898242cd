// What the parallel and proportional adjusting tools take from the adjust
// tool when it hands them a segment of a line: the piece (null on the
// structure drawing), the working size, the line, the two end points of the
// segment (control points of an outline, or design points) and the step to
// start in. A tool that implements this receives the segment before the
// press that started it.
#pragma once

class CGDPoint;
class CGDPPrimitive;
class CGPattern;
class CGPCtrlPoint;
class CGPPrimitive;

class ISegmentAdjustTool {
public:
    virtual ~ISegmentAdjustTool() = default;
    struct Segment {
        CGPattern* pattern = nullptr;
        int size = 0;
        CGPPrimitive* pieceLine = nullptr;     // outline or internal line; null on the structure drawing
        CGDPPrimitive* designLine = nullptr;   // the design curve of a structure or internal line
        CGPCtrlPoint* firstCtrl = nullptr;     // outline ends (parallel adjusting of an outline)
        CGPCtrlPoint* secondCtrl = nullptr;
        CGDPoint* first = nullptr;             // design points of the ends
        CGDPoint* second = nullptr;
        int step = 0;
    };
    virtual void SetSegment(const Segment& segment) = 0;
    // The variant setting of the proportional tools (1 shows cursor 880).
    virtual int GetVariant() const { return 0; }
    virtual void SetVariant(int /*variant*/) {}
};
