// Template boards: a pattern piece that carries template lines becomes the
// physical sewing template. Its outline becomes a rectangle around the
// piece grown by four spacings, with two corners rounded; its former
// outlines and seam-allowance lines, and the shapes of its notches, become
// internal lines; its template lines run on the internal lines instead of
// the gone curves; a start mark is added; a symmetric piece is unfolded.
#pragma once

#include <vector>

#include "platform/types.h"
#include "templates/board/board_geometry.h"
#include "templates/board/template_defaults.h"

class CGDCurve;
class CGPattern;
class CGPCurve;

// What the board operations take from the program's settings.
struct CBoardContext {
    COLORREF colour = 0;      // the current drawing colour: new design elements
    int lineWidth = 1;        // the current line width: new internal lines
    CTemplateDefaults defaults;
};

// Turns the piece into a board; nothing for a null piece. The caller
// records the undo step first.
void MakeTemplateBoard(CGPattern* pattern, const CBoardSpacing& spacing, const CBoardContext& context);

// The piece's elements refer to the design curve where they referred to the
// piece curve: darts and pleats on it go, assistant lines let go of it,
// template lines run on the design curve, and every template's ends that
// extended to the seam allowance extend by their given length.
void RedirectCurveDependants(CGPCurve* curve, CGDCurve* designCurve);

// The notches on the source's outline as internal lines of their shape on
// the target, in every size and for every mark of a multiple notch.
void CopyNotchShapes(CGPattern* source, CGPattern* target, COLORREF colour);
// The two labels of the source's grain line (in the base size) as text
// elements of the board, where they are displayed: one text for all sizes
// when every size's label runs within a degree of the base size's, else
// one text per size.
void CopyGrainLabelsOntoBoard(CGPattern* source, CGPattern* board, COLORREF colour);

// The piece's rectangle for the board preview: the base-size outline (the
// whole piece when symmetric) with its seam-allowance line when it carries
// one, in work-area coordinates; empty without an outline.
CRect BoardSourceRect(CGPattern* pattern, int size);

// Copies the source piece's template lines, the curves they run on, its
// outlines and internal lines, its cutting line and the shapes of its
// notches onto the board piece, each where it is displayed in the work
// area; a symmetric source is copied unfolded. The source keeps all it
// has; nothing happens for a null piece or a piece onto itself. The caller
// records the undo step.
void MoveTemplatesToBoard(CGPattern* source, CGPattern* board, const CBoardContext& context);
