/*
 * Installs one event filter on the application that switches each QLabel to plain-text format when
 * its Polish event arrives.
 */
#include "common/TexteBrut.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

class FiltreTexteBrut : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Polish)
            if (auto *label = qobject_cast<QLabel *>(objet))
                label->setTextFormat(Qt::PlainText);
        // Returning false lets the event still reach the label, so polishing goes on as usual.
        return false;
    }
};

} // namespace

void installe_texte_brut(QCoreApplication &application)
{
    const QString nom = QStringLiteral("filtre_texte_brut");
    // The filter's object name finds an earlier install, so a second call adds no second filter.
    if (application.findChild<QObject *>(nom, Qt::FindDirectChildrenOnly))
        return;
    auto *filtre = new FiltreTexteBrut(&application);
    filtre->setObjectName(nom);
    application.installEventFilter(filtre);
}
