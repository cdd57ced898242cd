// Finding design documents in a folder tree by the fields of their header
// (order number, style name, customer) or by the names of their pieces.
// The search walks one folder per step so that a window stays responsive.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <set>
#include <string>

// What the search looks for; an empty (after trimming) text is not used.
struct CFileSearchCriteria {
    QString customer;
    QString orderNumber;
    QString styleName;
    QString patternName;
    bool matchCase = true;

    // Each text trimmed at both ends.
    void Trim();
    bool HasAny() const;
};

// The three texts at the head of a design document.
struct CDesignHeader {
    std::string orderNumber;
    std::string styleName;
    std::string customer;
};

// The header of a file of ours (tag, version, file password and units, then
// the three texts); nothing for a file of another kind or one that ends early.
std::optional<CDesignHeader> ReadDesignHeader(const std::string& path);

// Whether a design document matches: a header text equal to its criterion
// (ignoring case unless `matchCase`), or a piece whose name contains the
// piece-name criterion. Damaged and foreign files never match.
bool DesignFileMatches(const std::string& path, const CFileSearchCriteria& criteria);

class CFolderSearch {
public:
    // Starts at the folder; false (and no search) without a folder or a
    // criterion.
    bool Start(const QString& folder, const CFileSearchCriteria& criteria);
    bool IsSearching() const { return m_bSearching; }
    // Examines the next folder of the queue: its design documents that
    // match are appended to `found`, its sub-folders are visited next. Ends
    // the search when the queue is empty (false then).
    bool Step(QStringList& found);

private:
    CFileSearchCriteria m_criteria;
    std::deque<QString> m_queue;
    std::set<QString> m_visited;   // canonical paths searched
    bool m_bSearching = false;
};
