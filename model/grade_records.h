// Grading records of a pattern: a grade-point record says by which rules one
// structure point is graded; a line-grade record keeps per-size values of a
// line-grading step. The kinds' data and streams build on these bases.
#pragma once

#include "model/draw_forward.h"

class CGPattern;
class CGDPPrimitive;

class CGGradePoint {
public:
    explicit CGGradePoint(CGPattern* pattern, CGDPPrimitive* point = nullptr)
        : m_pattern(pattern), m_point(point) {}
    virtual ~CGGradePoint() = default;
    CGGradePoint(const CGGradePoint&) = delete;
    CGGradePoint& operator=(const CGGradePoint&) = delete;

    CGDPPrimitive* GetPoint() const { return m_point; }
    void SetPoint(CGDPPrimitive* point) { m_point = point; }
    void ReplaceElement(CGDPPrimitive* a, CGDPPrimitive* b) { if (m_point == a) m_point = b; }
    void MarkRefsUsed();
    CGPattern* GetPattern() const { return m_pattern; }

private:
    CGPattern* m_pattern;
    CGDPPrimitive* m_point;
};

class CGLineGrade {
public:
    explicit CGLineGrade(CGPattern* pattern) : m_pattern(pattern) {}
    virtual ~CGLineGrade() = default;
    CGLineGrade(const CGLineGrade&) = delete;
    CGLineGrade& operator=(const CGLineGrade&) = delete;

    virtual void InsertSize(int /*index*/) {}
    virtual void RemoveSize(int /*index*/) {}
    CGPattern* GetPattern() const { return m_pattern; }

private:
    CGPattern* m_pattern;
};
