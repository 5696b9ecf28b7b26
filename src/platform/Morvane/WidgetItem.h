#pragma once

#include <QWidget>

class QHBoxLayout;

namespace korrin {

// A cell of a layout that holds one widget (typically a label) with an
// alignment inside the cell.
class WidgetItem : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetItem(QWidget *parent = nullptr);
    WidgetItem(QWidget *widget, Qt::Alignment alignment, QWidget *parent = nullptr);
    ~WidgetItem() override;

    // Takes the widget into the cell (re-parenting it); a null widget is
    // ignored. A widget held before is handed back to the caller unparented.
    void SetWidget(QWidget *widget, Qt::Alignment alignment = Qt::Alignment());
    QWidget *GetWidget() const;

private:
    QHBoxLayout *m_layout = nullptr;
    QWidget *m_widget = nullptr;
};

} // namespace korrin
