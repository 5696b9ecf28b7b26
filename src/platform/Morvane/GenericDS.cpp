#include "GenericDS.h"

#include <QFile>
#include <QSaveFile>

namespace korrin {

GenericDS::GenericDS()
    : m_document(new QDomDocument)
{
}

GenericDS::GenericDS(const QSharedPointer<QDomDocument> &document, const QDomElement &element)
    : m_document(document)
    , m_element(element)
{
}

bool GenericDS::CreateASRoot(const QString &name)
{
    if (name.isEmpty())
        return false;
    m_document->clear();
    m_document->appendChild(m_document->createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    m_element = m_document->createElement(name);
    m_document->appendChild(m_element);
    return true;
}

GenericDS GenericDS::CreateChild(const QString &name)
{
    if (m_element.isNull() || name.isEmpty())
        return GenericDS(m_document, QDomElement());
    QDomElement child = m_document->createElement(name);
    m_element.appendChild(child);
    return GenericDS(m_document, child);
}

void GenericDS::SetValue(const QString &text)
{
    if (m_element.isNull())
        return;
    // Replace the element's own text, keep its element children.
    QDomNode node = m_element.firstChild();
    while (!node.isNull()) {
        QDomNode next = node.nextSibling();
        if (node.isText() || node.isCDATASection())
            m_element.removeChild(node);
        node = next;
    }
    m_element.insertBefore(m_document->createTextNode(text), m_element.firstChild());
}

bool GenericDS::SaveXML(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = m_document->toByteArray(4);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool GenericDS::loadXML(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QSharedPointer<QDomDocument> document(new QDomDocument);
    if (!document->setContent(&file))
        return false;
    m_document = document;
    m_element = m_document->documentElement();
    return !m_element.isNull();
}

QString GenericDS::GetName() const
{
    return m_element.tagName();
}

GenericDS GenericDS::GetChild(int index) const
{
    if (index >= 0) {
        int i = 0;
        for (QDomElement child = m_element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement(), ++i) {
            if (i == index)
                return GenericDS(m_document, child);
        }
    }
    return GenericDS(m_document, QDomElement());
}

GenericDS GenericDS::GetChildByName(const QString &name) const
{
    return GenericDS(m_document, m_element.isNull() ? QDomElement() : m_element.firstChildElement(name));
}

int GenericDS::GetChildrenCount() const
{
    int count = 0;
    for (QDomElement child = m_element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        ++count;
    return count;
}

bool GenericDS::GetValue(QString &value) const
{
    value.clear();
    if (m_element.isNull())
        return false;
    for (QDomNode node = m_element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText() || node.isCDATASection())
            value += node.toCharacterData().data();
    }
    return true;
}

QString GenericDS::GetValue() const
{
    QString value;
    GetValue(value);
    return value;
}

bool GenericDS::IsNull() const
{
    return m_element.isNull();
}

} // namespace korrin
