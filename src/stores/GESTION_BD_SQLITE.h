#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class SqliteFile;

// The registration store of a competition: INSCRIPTIONS.sql, table
// INSCRIPTIONS, one row of 39 texts per registered team (or player of a
// mêlée), rows in insertion order. Each operation opens the file, works,
// commits and closes it before returning. Errors throw CarreauError.
namespace GESTION_BD_SQLITE {

inline const QString NOM_TABLE = QStringLiteral("INSCRIPTIONS");
constexpr int NB_CHAMPS = 39;
// The struck-out marks.
inline const QString RANG_RADIE = QStringLiteral("=====");
QString nom_radie(); // 25 "="

using ligne_inscription = QStringList;

} // namespace GESTION_BD_SQLITE

// Column indexes of a registration line. Player p (1 to 4) has its name at p,
// club at p + 10, licence at p + 20, committee at p + 30, club number at p + 34,
// and, when he came from a bank, the name the bank holds him under at p + 24
// (columns reserve25 to reserve28): his name in the cell may be corrected,
// he stays that bank player.
namespace champ_inscription {
constexpr int rang = 0;
constexpr int joueur1 = 1;
constexpr int TS = 5;
constexpr int MP = 6;
constexpr int fg_joueur = 7;
constexpr int club1 = 11;
constexpr int reserve16 = 16; // lock mark of the registration window, memory only
constexpr int licence1 = 21;
constexpr int nomBanque1 = 25;
constexpr int numCD1 = 31;
constexpr int numClub1 = 35;
constexpr int DECALAGE_CLUB = 10;
constexpr int DECALAGE_LICENCE = 20;
constexpr int DECALAGE_NOM_BANQUE = 24;
constexpr int DECALAGE_CD = 30;
constexpr int DECALAGE_NUMCLUB = 34;
} // namespace champ_inscription

namespace GESTION_BD_SQLITE {

class Gestion_bd_sqlite
{
public:
    // `nom_table` must be "INSCRIPTIONS": table names never come from outside.
    explicit Gestion_bd_sqlite(const QString &nom_bd, const QString &nom_table = NOM_TABLE);

    // The 39 column names, in order (rang, joueur1 … numClub4).
    static const QStringList &list_fields();

    // Creates the file and the table when missing; changes nothing otherwise.
    // An empty file is a damaged store: CarreauError, and it is left as it is.
    void creation_bd();
    // Removes the table; throws when it does not exist.
    void drop_table(const QString &nom_table);

    // Inserts `line` (its first 39 values; missing ones empty). Its rang is the
    // size of `listT` when `listT` is not empty, else `rang` when not empty,
    // else the line's own first value. Returns the new row's rowid.
    qint64 ajout_1_ligne(const ligne_inscription &line, const QList<ligne_inscription> &listT = {},
                       const QString &rang = QString());
    // Inserts every line, in order, in one transaction.
    void ajout_lignes(const QList<ligne_inscription> &lines);
    // Every row in row order, 39 texts each.
    QList<ligne_inscription> lecture_totale();
    // Every row with its rowid, in row order: the key of a change stored in
    // one transaction with other stores (fichiers_datac::maj_inscription).
    QList<std::pair<qint64, ligne_inscription>> lecture_totale_rowid();
    // The same for a reader that must change nothing: the file is opened
    // read-only; a missing file, an empty one or one without the table throws
    // CarreauError saying so, and nothing is created.
    QList<ligne_inscription> lecture_consultation() const;

    // The updates keyed by a line's number change exactly the one row that
    // bears it: a number that no row bears, or that several rows bear, changes
    // nothing and throws CarreauError saying so.

    // Sets TS (col 5) or MP (col 6) of the row `rang`; any other column writes nothing.
    void update_TS_MP_ou_value_rang(const QString &value, const QString &rang, int col);
    // Writes player x's cells (x, x+10, x+20, x+30, x+34) of listT[y_listT] into
    // row y_listT + 1. `nom_modifie` is not used.
    void update_line_entiere(const QList<ligne_inscription> &listT, int y_listT, int x,
                             const QString &nom_modifie = QString());
    void remplace_1_seul_nom_inscription(const QString &apres, const QString &coul, const QString &rang);
    // Writes all 39 columns from `liste` into the row `numEq`.
    void update_line_entiere_remplace_nom(const ligne_inscription &liste, const QString &numEq);
    // The same inside a transaction the caller holds open on this store (a
    // name changed with the game lines that show it): on a refusal nothing
    // was written and the caller's transaction is left to roll back.
    static void update_line_entiere_remplace_nom(SqliteFile &db, const ligne_inscription &liste, const QString &numEq);
    // The row `rang`, or nothing.
    std::optional<ligne_inscription> recupere_line_entiere(const QString &rang);

    // Strikes out line `rang`: names 25 "=", TS and MP "=", rang "=====", in one
    // statement; clubs, licences, numbers and colour are kept.
    void radier(const QString &rang);
    // Strikes out lines 1 to `rang`, in one transaction.
    void radier_depuis_rang1(int rang);

    // ---- updates of the registration window, keyed by the rowid that each
    // line read keeps in memory (it never shifts, whatever the numbers say).
    // `rang` is the number the window shows for the row: the row must still
    // bear it, so an update never lands on a row other than the one shown.
    struct MajLigne
    {
        qint64 rowid = -1;
        QString rang;
        QMap<int, QString> colonnes; // column index (0 to 38) → value
    };
    // Every update in one transaction, each changing exactly its one row; when
    // one of them finds no such row, none is kept and CarreauError says which.
    void maj_lignes(const QList<MajLigne> &maj);
    static void maj_lignes(SqliteFile &db, const QList<MajLigne> &maj);
    // The columns that a strike-out sets (names, marks, number last).
    static QMap<int, QString> colonnes_radiation();

    const QString &nom_bd() const { return m_nom_bd; }

private:
    // Throws CarreauError when the file exists and is empty.
    void verifie_non_vide() const;

    QString m_nom_bd;
};

} // namespace GESTION_BD_SQLITE
