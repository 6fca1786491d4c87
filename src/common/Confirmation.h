#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every question of the screens goes through here (yes/no, or one button
// for each of several answers), so that tests can answer it.
namespace Confirmation {

// Asks `question` in a modal box ("Oui" / "Non") unless a test answer is
// installed; true for "Oui".
bool demande(QWidget *parent, const QString &titre, const QString &question);
// The same with the two buttons' texts given (true for `oui`).
bool demande(QWidget *parent, const QString &titre, const QString &question, const QString &oui, const QString &non);

// Tests: the questions are answered by `reponse` (it receives the question);
// nullptr asks the organizer again.
void installeReponse(std::function<bool(const QString &question)> reponse);

// Asks `question` in a modal box, unless a test answer is installed: the
// index of the answer clicked; 0 when the box is closed without an answer,
// so the first answer is the one that changes nothing.
int choix(QWidget *parent, const QString &titre, const QString &question, const QStringList &reponses);

// Tests: the questions are answered by `reponse` (it receives the question
// and gives the index of the answer); nullptr asks the organizer again.
void installeChoix(std::function<int(const QString &question)> reponse);

} // namespace Confirmation
