// The values a tool's dialog shows and edits, as a plain struct. A tool
// fills a request and hands it to IToolHost::RunToolDialog; the window's
// host shows the dialog of the request's id, a test host answers from the
// test. Each dialog derives its own request with its fields.
#pragma once

class CToolDialogRequest {
public:
    explicit CToolDialogRequest(int dialogId) : m_nDialogId(dialogId) {}
    virtual ~CToolDialogRequest() = default;
    CToolDialogRequest(const CToolDialogRequest&) = default;
    CToolDialogRequest& operator=(const CToolDialogRequest&) = default;

    // The resource id of the dialog.
    int GetDialogId() const { return m_nDialogId; }

private:
    int m_nDialogId;
};
