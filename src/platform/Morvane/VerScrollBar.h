#pragma once

#include <QScrollBar>

namespace korrin {

// The toolkit's vertical scroll bar.
class VerScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit VerScrollBar(QWidget *parent = nullptr);
    ~VerScrollBar() override;
};

} // namespace korrin
