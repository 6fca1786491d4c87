#pragma once

#include "draw/fusion_apres_coup.h"
#include "draw/types_structure.h"

#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <QStringList>

// What the games window opens on once a draw is saved.
struct tirage_des_parties
{
    tot_datac tot_list_datac_parties; // [line][round][game], the structure's lines
    QList<QStringList> tot_list_titres;
    int num_premier_jeu = 1;
    QStringList list_deja_IMPAIR;
};

// The draw of the teams into a built structure, and its save; in mode
// "apres_coup", the merge of the teams registered after the draw into the
// stored one. GO TIRAGE builds the structure (construit_datac), constructs
// this object, calls one placement, asks resultats_effaces() in late-entry
// mode (the organizer confirms or cancels), then commandement(), and opens
// the games window on what it returns. Every failure is a CarreauError with a
// French message, and leaves the competition folder as it was.
class Construction_datac_parties
{
public:
    // Reads definitions.pickle (seeds, team references), shuffles the teams
    // and the late teams (ordinary generator). In mode "apres_coup" also reads
    // the late registration lines that SUITE wrote (in place of
    // `listT_complementaire_apres_coup` when that file exists), the stored draw and refuses a structure of another kind than the
    // stored one, and a pool merge beyond its quota ("Le cota des
    // Inscriptions est atteint"). Any other mode is a plain draw.
    // `structure` is construit_datac(f, number of teams, cas, cadrages).
    // The dictionaries, when given, are saved with a late-entry merge.
    Construction_datac_parties(const QString &path_concours, const QString &mode, famille f, int cas,
                               const construction &structure, const QList<QStringList> &list_inscriptions,
                               const QList<QStringList> &listT_apres_coup = {},
                               const QList<QStringList> &listT_complementaire_apres_coup = {},
                               const QCborValue &dico_joueurs = QCborValue(),
                               const QCborValue &dico_Eq_tousjoueurs = QCborValue());

    // The placement of a pool structure (family 2, CAS 1 to 6), or of an
    // elimination or rattrapage structure; the other one is refused.
    void calcul_repatition_equipes_AVEC_poules();
    void calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();

    // The results entered in the stored draw that commandement() will clear;
    // empty for a plain draw.
    QList<resultat_efface> resultats_effaces() const;

    // Places the teams if no placement ran (a merge of late teams places
    // them itself, from the structure as built), and saves the whole draw as one set: game lines of
    // every line (the letter folders of lines the draw no longer has go),
    // bags, titles, lane files, bye list, pool routes, the definition record
    // with genre_origine and cas_origine, the empty pending mode, and in
    // late-entry mode the dictionaries and the registrations of late chosen
    // teams; the prize files and the late lines' hand-over files go. Nothing of it is kept if any part fails.
    tirage_des_parties commandement();

    bool apres_coup() const { return m_apres_coup; }
    bool avec_poules() const { return m_famille == famille::AVEC_poules && m_cas <= 6; }
    // "SANS_poule", "AVEC_poules" or "RATTRAPAGE".
    QString genre_origine() const;
    const tot_datac &tot_list_datac_parties() const { return m_construction.datac; }
    const QStringList &list_deja_IMPAIR() const { return m_deja_IMPAIR; }

private:
    void place();
    QList<QStringList> inscriptions_a_ajouter() const;

    QString m_path_concours;
    bool m_apres_coup = false;
    famille m_famille;
    int m_cas;
    construction m_vierge;       // as built, no team
    construction m_construction; // with the teams
    bool m_place = false;
    QList<QStringList> m_equipes;         // shuffled
    QList<QStringList> m_retardataires;   // shuffled
    QList<QStringList> m_complementaires; // registration lines of the late teams
    QCborValue m_dico_joueurs;
    QCborValue m_dico_Eq_tousjoueurs;
    QCborMap m_definitions;
    QString m_ref_au_tirage;
    bool m_tetes_de_serie = false;
    tot_datac m_stocke;
    int m_num_premier_jeu_stocke = 1;
    QStringList m_deja_IMPAIR;
};
