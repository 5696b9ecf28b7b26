/*
 * Declares a QPushButton subclass that style sheets can select by class.
 */
#pragma once

#include <QPushButton>

namespace korrin {

class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);
    ~PushButton() override;
};

} // namespace korrin
