/*
 * A QLabel with its own meta-object, distinguishable through qobject_cast.
 */
#pragma once

#include <QLabel>

namespace korrin {

class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    ~Label() override;
};

} // namespace korrin
