#include "platform/nouveau_chemin_dialog.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

NouveauChemin::NouveauChemin(const QString &dossierPropose, QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Nouveau_chemin"));
    setWindowTitle(QString::fromUtf8("Changement de répertoire par défaut"));
    setModal(true);

    auto *message = new QLabel(
        QString::fromUtf8("     Entrer le nom du répertoire où trouver les fichiers       ") +
            QStringLiteral("\"*.ZLM, *.CLA, *.CHE\"") +
            QString::fromUtf8(":le programme ZELMARO s'arrêtera, vous devrez le redémarrer pour que ce paramètre "
                              "prenne effet."),
        this);
    message->setObjectName(QStringLiteral("Label1"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);

    modele_ = new QFileSystemModel(this);
    modele_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modele_->setRootPath(QString());
    dossiers_ = new QTreeView(this);
    dossiers_->setObjectName(QStringLiteral("Dir1"));
    dossiers_->setModel(modele_);
    for (int c = 1; c < modele_->columnCount(); ++c) dossiers_->hideColumn(c);
    dossiers_->header()->hide();

    fichiers_ = new QListWidget(this);
    fichiers_->setObjectName(QStringLiteral("File1"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);

    auto *l = new QVBoxLayout(this);
    l->addWidget(message);
    l->addWidget(dossiers_, 3);
    l->addWidget(fichiers_, 2);
    l->addWidget(ok_, 0, Qt::AlignRight);
    resize(560, 480);

    connect(dossiers_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { setChemin(modele_->filePath(i)); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    setChemin(dossierPropose);
    const QModelIndex i = modele_->index(chemin_);
    if (i.isValid()) {
        dossiers_->setCurrentIndex(i);
        dossiers_->scrollTo(i);
    }
}

void NouveauChemin::setChemin(const QString &dossier) {
    chemin_ = dossier;
    fichiers_->clear();
    const QStringList noms = QDir(dossier).entryList(
        {QStringLiteral("*.zlm"), QStringLiteral("*.cla"), QStringLiteral("*.che")}, QDir::Files, QDir::Name);
    fichiers_->addItems(noms);
}
