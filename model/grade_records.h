// Grading records of a pattern: a grade-point record says by which rules one
// structure point is graded; a line-grade record keeps per-size values of a
// line-grading step. The kinds' data and streams build on these bases.
#pragma once

#include <string>
#include <vector>

#include "model/draw_forward.h"
#include "platform/types.h"

struct CExprToken;

class CGPattern;
class CGDPPrimitive;

// One token of a grading formula.
struct CGGradeRule {
    int kind = 1;      // 1 operator, 2 size-table row name, 4 length, 8 number
    int op = 1;        // operator of kind 1: 1 +, 2 -, 4 *, 8 /, 16 (, 32 )
    double value = 0;  // the length (internal units) or the number
    std::string text;
    friend bool operator==(const CGGradeRule&, const CGGradeRule&) = default;

    void Reset() { *this = CGGradeRule(); }
    void Set(int k, int o, double v, const std::string& t) { kind = k; op = o; value = v; text = t; }
    void Get(int& k, int& o, double& v, std::string& t) const { k = kind; o = op; v = value; t = text; }
};
using CGGradeRuleList = std::vector<CGGradeRule>;

// A point of a line-grading cut line, or one size's three grade values.
struct CPointKind {
    CPoint point;
    int flag = 0;
    friend bool operator==(const CPointKind&, const CPointKind&) = default;
};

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

    void Set(CGDPPrimitive* point, const CGGradeRuleList& xRules, const CGGradeRuleList& yRules, double angle);
    void Get(CGDPPrimitive*& point, CGGradeRuleList& xRules, CGGradeRuleList& yRules, double& angle) const;
    // Record: point number, X rules, Y rules, angle. Reading stops at the
    // first rule that fails and gives 0, as does a stream that ends early.
    int Read(CArchive& ar);
    int Write(CArchive& ar);
    static int SkipRead(CArchive& ar);
    // Takes the rules and the angle; the point is kept as its number in the
    // source pattern until ResolvePoint.
    void CopyFrom(const CGGradePoint& source);
    void ResolvePoint();
    // Per size, the offset the rules prescribe: a group's base size from the
    // style's base size, every other size from its group's base (grade_rule_values.cpp).
    void ComputeOffsets(const CGGradeRuleList& rules, std::vector<int>& out) const;
    void CalcRuleValues(const CGGradeRuleList& rules, std::vector<int>& out) const { ComputeOffsets(rules, out); }
    // The formula's value in one size, rows looked up in the style's size
    // table (a name without a row keeps its rule's value); 0 without a pattern.
    int ValueForSize(int size, const CGGradeRuleList& rules) const;
    // No rule names a size-table row: one value for every size.
    static bool IsConstant(const CGGradeRuleList& rules);
    // The formula as the point-grade display shows it; lengths in the
    // display unit. "0-x" shows as "-x".
    std::string FormatRules(const CGGradeRuleList& rules) const;
    static void ToTokens(const CGGradeRuleList& rules, std::vector<CExprToken>& tokens);
    static void FromTokens(const std::vector<CExprToken>& tokens, CGGradeRuleList& rules);
    double GetValue() const { return m_angle; }
    void SetValue(double angle) { m_angle = angle; }
    void GetFirstRules(CGGradeRuleList& out) const { out = m_xRules; }
    void GetSecondRules(CGGradeRuleList& out) const { out = m_yRules; }
    void SetFirstRules(const CGGradeRuleList& rules) { m_xRules = rules; }
    void SetSecondRules(const CGGradeRuleList& rules) { m_yRules = rules; }
    void SetPattern(CGPattern* pattern) { m_pattern = pattern; }
    int GetStoredPointId() const { return m_pointId; }

private:
    CGPattern* m_pattern;
    CGDPPrimitive* m_point;
    CGGradeRuleList m_xRules;
    CGGradeRuleList m_yRules;
    double m_angle = 0;
    int m_pointId = -1;
};

class CGLineGrade {
public:
    explicit CGLineGrade(CGPattern* pattern) : m_pattern(pattern) {}
    virtual ~CGLineGrade() = default;
    CGLineGrade(const CGLineGrade&) = delete;
    CGLineGrade& operator=(const CGLineGrade&) = delete;

    // A new size's values continue the neighbours' steps: inside the list
    // the mean of both neighbours, at an end the last step repeated.
    virtual void InsertSize(int index);
    virtual void RemoveSize(int index);
    CGPattern* GetPattern() const { return m_pattern; }

    void Set(const std::vector<CPointKind>& points, const std::vector<CPointKind>& sizeValues, int mode);
    const std::vector<CPointKind>& GetPoints() const { return m_points; }
    const std::vector<CPointKind>& GetSizeValues() const { return m_sizeValues; }
    int GetMode() const { return m_mode; }
    // Record: the points (x, y, flag), the per-size values (three ints), the mode.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
    void CopyFrom(const CGLineGrade& source);
    // The cut line with its alignment markers, placed by the pattern's rotation.
    void Draw(CDrawContext* dc, const CPlacement& place, COLORREF colour) const;

private:
    CGPattern* m_pattern;
    std::vector<CPointKind> m_points;
    std::vector<CPointKind> m_sizeValues;
    int m_mode = 0;
};
