/*
 * Declares a QToolButton subclass that style sheets can select by class.
 */
#pragma once

#include <QToolButton>

namespace korrin {

class ToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolButton(QWidget *parent = nullptr);
    ~ToolButton() override;
};

} // namespace korrin
