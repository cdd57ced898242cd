// Bringing the pattern list up to date after the style was replaced (new,
// open, undo, redo): the lines that can stay are given their new pattern,
// surplus lines go and missing ones are appended, so the list does not
// flicker through a full rebuild.
#pragma once

class CGPattern;
class CGStyle;

// What the synchronisation needs of the pattern list box.
class IPatternListLines {
public:
    virtual ~IPatternListLines() = default;
    virtual void SetLinePattern(int line, CGPattern* pattern) = 0;
    virtual void DeleteLine(int line) = 0;
    virtual void AppendLine(CGPattern* pattern) = 0;
};

// `previousLines` is the number of lines the list showed for the old style.
// Linked twins are never listed.
void SyncPatternList(IPatternListLines& list, int previousLines, const CGStyle& style);
