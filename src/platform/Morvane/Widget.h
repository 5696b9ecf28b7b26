/*
 * Declares a plain QWidget subclass that style sheets can select by class.
 */
#pragma once

#include <QWidget>

namespace korrin {

class Widget : public QWidget
{
    Q_OBJECT
public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget() override;
};

} // namespace korrin
