#include "tools/base/krv_tool.h"

void CKRVTool::Reset() {
    if (m_pHost) m_pHost->EndTemporaryZoom();
}

void CKRVTool::SetPrompt(int promptId) {
    m_nPromptId = promptId;
    if (m_pHost) m_pHost->SetStatusPrompt(promptId);
}
