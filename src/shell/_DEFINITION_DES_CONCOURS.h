#pragma once

#include "common/Ecran.h"
#include "shell/choix_definitions.h"
#include "shell/ecrans_suivants.h"

#include <QCborMap>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class PanneauClic;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The definitions window, first screen of a competition: five groups of
// radios say what kind of competition the slot holds; SUITE stores the
// definition and opens the registration window.
class Definitions : public Ecran
{
    Q_OBJECT

public:
    // `path_concours` is the competition folder. The club display name is read
    // from logo.pickle and the letter size from its setting, whatever `logo`
    // and `dim_lettre` say. Opens the definition: the stored one, or the
    // default one, written only by SUITE. Throws CarreauError when a record
    // cannot be read.
    Definitions(const QString &logo, const QString &dedicace, const QString &path_concours, int dim_lettre = 12);

    // Builds and shows the window, then returns.
    void commandement() override;

    // A click on radio `texte` of group `g`: the definition changes in memory
    // and every group shows what it now holds.
    void clic_radio(choix_definitions::Groupe g, const QString &texte);
    // SUITE: stores the definition and the stage, then hands over to the
    // registration window.
    void suite();
    // "OUVRIR la BANQUE": the bank window over this one.
    void affiche_banque();
    // "Informations": the information panel, in place of one already shown.
    void affiche_informations();
    void fermer_informations();
    // "QUITTER ": closes the window and ends the program with status 1.
    void quitter();

    const QCborMap &definition() const { return m_definition; }
    QString path_concours() const { return m_path_concours; }
    QString nom_logo() const { return m_nom_logo; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    struct Reglage
    {
        int dim_lettre;
        QString erreur;
    };
    static Reglage lecture_reglage();
    Definitions(const QString &path_concours, const Reglage &reglage);

    void creation_menus();
    QLabel *creation_titre();
    QFrame *creation_selection();
    QFrame *creation_groupe(choix_definitions::Groupe g, QWidget *parent);
    QLabel *creation_masque(QFrame *groupe);
    QPushButton *creation_SUITE(QWidget *parent);
    QLabel *creation_note_deroulement(QWidget *parent);
    // Every group shows the definition; the mask follows the composition.
    void affiche_selection();
    void colore_radio(QRadioButton *radio, const QString &couleur);
    // The screen `cible` constructed for this window; nullptr, with the
    // reason on screen, when it cannot be.
    Ecran *construit_ecran(ecrans_suivants::Cible cible, const QString &path_concours);

    QString m_path_concours;
    QString m_nom_logo;
    QString m_erreur_reglage;
    QCborMap m_definition;

    QFrame *m_barre = nullptr;
    QHash<choix_definitions::Groupe, QList<QRadioButton *>> m_radios;
    QLabel *m_masque = nullptr;
    QPointer<PanneauClic> m_informations;
};
