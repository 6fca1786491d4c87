#pragma once

#include <QString>
#include <functional>

class QWidget;

// Every yes/no question of the screens goes through here, so that tests can
// answer it.
namespace Confirmation {

// Asks `question` in a modal box ("Oui" / "Non") unless a test answer is
// installed; true for "Oui".
bool demande(QWidget *parent, const QString &titre, const QString &question);
// The same with the two buttons' texts given (true for `oui`).
bool demande(QWidget *parent, const QString &titre, const QString &question, const QString &oui, const QString &non);

// Tests: the questions are answered by `reponse` (it receives the question);
// nullptr asks the organizer again.
void installeReponse(std::function<bool(const QString &question)> reponse);

} // namespace Confirmation
