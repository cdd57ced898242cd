// Turns the ordered stitch groups of one output file into a stitch list:
// stitches, speed-code and colour changes, the jump runs between groups,
// thread cuts and the end record.
#pragma once

#include <string>

#include "templates/stitch/sew_template_group.h"
#include "templates/stitch/stitch_file.h"
#include "templates/stitch/stitch_record.h"

// Jump steps connecting groups are at most this long (0.1 mm).
constexpr double kStitchJumpStep = 70.0;
// The thread-cut jump count is held to 0..this: a typed count must not ask
// for a runaway number of jump records.
constexpr int kStitchMaxCutJumps = 99;

// Builds the list that WriteStitchFile writes to a file with the given
// extension (".dsr", ".dsz" and the others connect groups differently);
// cutJumps is the least number of jumps a thread cut stands for. The origin
// record takes the first point of an origin group (zero without one).
void BuildStitchList(const std::string& extension, int cutJumps, const CSewTemplateGroupList& groups,
                     CStitchRecord& origin, CStitchList& list);

// Builds the list and writes it to path, whose extension picks the format.
// kEmpty when the groups produce no record.
StitchWriteResult WriteStitchFile(const std::string& path, int cutJumps, const CSewTemplateGroupList& groups);
