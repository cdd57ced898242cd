// The stitch runs of one piece and size for an automatic-sewing file: the
// piece's sewing templates in sewing order, with back-tacks, presser-line
// points, the start record and joined sewing lines, in millimetres.
#pragma once

#include <string>
#include <vector>

#include "templates/stitch/sew_template_group.h"
#include "templates/stitch/stitch_file.h"

class CGPattern;
class CGPLaserTemplate;

// The output settings the assembly reads.
struct CStitchRunOptions {
    int cutJumps = 3;                 // jumps that stand for a thread cut
    bool uniformLength = false;       // uniformSteps replace each template's own
    std::vector<int> uniformSteps;    // internal units
    bool uniformStart = false;        // uniform back-tack stitches at the start
    bool uniformEnd = false;
    int startStitches = 3;            // the remembered back-tack stitches
    int endStitches = 4;
};

// Sewing lines closer than this (mm) are joined into one run.
constexpr double kStitchJoinDistance = 0.1;
// The leading stop point lies this far (mm) left of and beyond the corner.
constexpr double kStitchLeadOffset = 100.0;

// The runs of one template element, appended.
void AddTemplateRuns(int size, CGPLaserTemplate* element, const CStitchRunOptions& options,
                     CSewTemplateGroupList& runs);
// The runs of a piece and size; empty when no template there sews, cuts or
// draws (modes 1, 4, 5, 6).
CSewTemplateGroupList BuildFileRuns(CGPattern* piece, int size, const CStitchRunOptions& options);
// Builds the runs and writes them to path; kEmpty (no file) without runs.
StitchWriteResult WritePieceStitchFile(const std::string& path, CGPattern* piece, int size,
                                       const CStitchRunOptions& options);
