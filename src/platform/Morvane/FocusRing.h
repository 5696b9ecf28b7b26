#pragma once

#include <QColor>
#include <QWidget>

namespace korrin {

// A ring drawn over a widget while it has the focus, for widgets whose own
// frame cannot change with the focus without changing their contents' size
// (a graphics view fitted to its viewport). It takes no input and no focus.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    explicit FocusRing(QWidget *target, const QColor &colour = QColor(0x1f, 0x6f, 0xc8), int width = 2);
    ~FocusRing() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QWidget *m_target = nullptr;
    QColor m_colour;
    int m_width = 2;
};

} // namespace korrin
