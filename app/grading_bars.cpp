#include "app/grading_bars.h"

#include <QLabel>

#include "app/command_text.h"

CGradingBar::CGradingBar(int id, QWidget* parent) : QDockWidget(TipText(id), parent), m_id(id) {
    setObjectName(QString("Bar%1").arg(id));
    setAllowedAreas(Qt::NoDockWidgetArea);
    auto* body = new QLabel(this);
    body->setMinimumSize(160, 80);
    setWidget(body);
}

void CGradingBar::SetBody(QWidget* body) {
    QWidget* old = widget();
    setWidget(body);
    delete old;
}
