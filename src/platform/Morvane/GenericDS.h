#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QSharedPointer>
#include <QString>

namespace korrin {

// A handle on one element of an XML document. Handles taken from one document
// share it; copying a handle gives a second handle on the same element.
// Only element children are seen; a child that does not exist reads as the
// empty text.
class GenericDS
{
public:
    GenericDS();

    bool CreateASRoot(const QString &name);
    GenericDS CreateChild(const QString &name);
    void SetValue(const QString &text);

    // Writes the whole document atomically: a failed write leaves the old file.
    bool SaveXML(const QString &path) const;
    // After a successful load the handle stands for the root element.
    bool loadXML(const QString &path);

    QString GetName() const;
    GenericDS GetChild(int index) const;
    GenericDS GetChildByName(const QString &name) const;
    int GetChildrenCount() const;
    bool GetValue(QString &value) const;
    QString GetValue() const;
    bool IsNull() const;

private:
    GenericDS(const QSharedPointer<QDomDocument> &document, const QDomElement &element);

    QSharedPointer<QDomDocument> m_document;
    QDomElement m_element;
};

} // namespace korrin
