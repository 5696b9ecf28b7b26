/*
 * A QLineEdit with its own meta-object, distinguishable through qobject_cast.
 */
#pragma once

#include <QLineEdit>

namespace korrin {

class LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);
    ~LineEdit() override;
};

} // namespace korrin
