#include "common/Confirmation.h"

#include <QMessageBox>
#include <QPushButton>

namespace Confirmation {

namespace {
std::function<bool(const QString &)> &reponseInstallee()
{
    static std::function<bool(const QString &)> reponse;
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
    if (reponseInstallee())
        return reponseInstallee()(question);
    QMessageBox boite(QMessageBox::Question, titre, question, QMessageBox::NoButton, parent);
    QPushButton *oui = boite.addButton(texte_oui, QMessageBox::YesRole);
    boite.addButton(texte_non, QMessageBox::NoRole);
    boite.exec();
    return boite.clickedButton() == oui;
}

void installeReponse(std::function<bool(const QString &)> reponse) { reponseInstallee() = std::move(reponse); }

} // namespace Confirmation
