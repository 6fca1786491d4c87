/*
 * Sends every question either to a callback installed by tests or to a modal QMessageBox. The
 * callbacks live in function-local statics, one for yes/no and one for several answers. An empty
 * callback means the box is shown.
 */
#include "common/Confirmation.h"

#include <QList>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace Confirmation {

namespace {
std::function<bool(const QString &)> &reponseInstallee()
{
    static std::function<bool(const QString &)> reponse;
    return reponse;
}
std::function<int(const QString &)> &choixInstalle()
{
    static std::function<int(const QString &)> reponse;
    return reponse;
}
} // namespace

bool demande(QWidget *parent, const QString &titre, const QString &question)
{
    return demande(parent, titre, question, QStringLiteral("Oui"), QStringLiteral("Non"));
}

bool demande(QWidget *parent, const QString &titre, const QString &question, const QString &texte_oui,
             const QString &texte_non)
{
    // The test answer sees only the question, not the title or the button texts.
    if (reponseInstallee())
        return reponseInstallee()(question);
    QMessageBox boite(QMessageBox::Question, titre, question, QMessageBox::NoButton, parent);
    QPushButton *oui = boite.addButton(texte_oui, QMessageBox::YesRole);
    boite.addButton(texte_non, QMessageBox::NoRole);
    boite.exec();
    // Closing the box without a click gives a button other than oui, hence false.
    return boite.clickedButton() == oui;
}

int choix(QWidget *parent, const QString &titre, const QString &question, const QStringList &reponses)
{
    if (choixInstalle())
        return choixInstalle()(question);
    QMessageBox boite(QMessageBox::Question, titre, question, QMessageBox::NoButton, parent);
    QList<QPushButton *> boutons;
    for (const QString &r : reponses)
        boutons.append(boite.addButton(r, QMessageBox::ActionRole));
    // Escape or the close button then clicks the first answer.
    if (!boutons.isEmpty())
        boite.setEscapeButton(boutons.first());
    boite.exec();
    // indexOf gives -1 when the clicked button is not one of the answers, as with an empty list;
    // std::max turns that into 0.
    return std::max(0, int(boutons.indexOf(static_cast<QPushButton *>(boite.clickedButton()))));
}

void installeReponse(std::function<bool(const QString &)> reponse) { reponseInstallee() = std::move(reponse); }

void installeChoix(std::function<int(const QString &)> reponse) { choixInstalle() = std::move(reponse); }

} // namespace Confirmation
