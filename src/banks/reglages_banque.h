#pragma once

#include "common/Paths.h"

#include <QString>
#include <QStringList>
#include <optional>

// The one-line settings of the bank window, text files in the bank folder.
// Each holds its value on one line without a line end; a reader takes the
// last line. A missing file gives its default, and a read never writes: a
// setting is written only when the user changes it, so that a read-only data
// folder can be looked at. Writes are atomic and throw CarreauError on
// failure.
class ReglagesBanque
{
public:
    explicit ReglagesBanque(const Paths &paths = Paths::current());

    // dim_lettre_banque.txt: the letter size, 12 by default (also for a file
    // with no line or a value that is not a positive whole number).
    int lecture_dim_lettre_banque() const;
    void enregistre_dim_lettre_banque(int dim_lettre) const;
    // At the window's opening: on a screen narrower than 1536 pixels the size
    // is 10, whatever the file holds (which stays as it is).
    int dim_lettre_a_l_ouverture(int largeur_ecran) const;

    // The bank the window shows: always "locale" (the file banque_active.txt
    // an earlier version kept is not read).
    QString lecture_nom_banque_active() const;

    // licence_active.txt: "oui" or "non" ("non" by default; any value other
    // than "oui" acts as "non").
    bool lecture_licence_active() const;
    void enregistre_licence_active(bool active) const;

    // annee_licence_courante.txt: the reference year of the member cards; the
    // current calendar year when missing. Empty text stays empty.
    QString lecture_annee_licence_courante() const;
    void enregistre_annee_reprise(const QString &an) const;

    // modele_feuille_licence.txt: the paper model of the member cards, one of
    // modeles_feuille_licence(); "A5_1" when missing or empty, and for an
    // unknown value.
    QString lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2() const;
    void enregistre_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2(const QString &modele) const;
    static const QStringList &modeles_feuille_licence();

private:
    QString chemin(const QString &fichier) const;
    // The last line of the file; nothing when the file is missing.
    std::optional<QString> lecture(const QString &fichier) const;
    void ecriture(const QString &fichier, const QString &valeur) const;

    QString m_dossier;
};
