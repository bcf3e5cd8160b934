// velmora-cli: publishes projects and imports Notes folders from scripts, with the same core as the program.
#include "model/programstate.h"
#include "model/projectfile.h"
#include "notes/notesimport.h"
#include "notes/publishing.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;
using namespace velmora;

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

const QString usage = uR"(Usage:
  velmora-cli publish PROJECT.dat [--to PARENT] [--as NAME] [--no-background-music] [--notes-menu-link]
  velmora-cli import FOLDER [--to DIR] [--force]
  velmora-cli --help

publish  writes the project's pages as iPod Notes files z001.txt ... into PARENT/NAME.
         PARENT defaults to the folder that holds PROJECT.dat, NAME to the project's name.
         --no-background-music  leave out the line that keeps music playing behind the page
         --notes-menu-link      end every page with a link back to the Notes menu
import   makes a project of the folder's .txt files and writes it to DIR/<folder name>.dat.
         DIR defaults to the current folder.
         --force                replace a project file of that name

Exit status: 0 on success, 1 on a failure, 2 on bad usage.
)"_s;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

int failure(const QString &reason)
{
    err() << "velmora-cli: " << reason << Qt::endl;
    return ExitFailure;
}

int badUsage(const QString &problem)
{
    err() << "velmora-cli: " << problem << " (see velmora-cli --help)" << Qt::endl;
    return ExitUsage;
}

// Parses a command's options; on bad usage the problem is set and false returned.
bool parseCommand(QCommandLineParser &parser, const QStringList &arguments, QString &problem)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(arguments)) {
        problem = parser.errorText();
        return false;
    }
    if (parser.positionalArguments().size() != 1) {
        problem = parser.positionalArguments().isEmpty() ? u"%1 needs one argument"_s.arg(arguments.value(0))
                                                          : u"%1 takes one argument"_s.arg(arguments.value(0));
        return false;
    }
    return true;
}

int publish(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption to(u"to"_s, {}, u"PARENT"_s);
    const QCommandLineOption as(u"as"_s, {}, u"NAME"_s);
    const QCommandLineOption noBackgroundMusic(u"no-background-music"_s);
    const QCommandLineOption notesMenuLink(u"notes-menu-link"_s);
    parser.addOptions({to, as, noBackgroundMusic, notesMenuLink});
    QString problem;
    if (!parseCommand(parser, arguments, problem))
        return badUsage(problem);

    const QFileInfo projectFile(parser.positionalArguments().constFirst());
    if (!projectFile.fileName().endsWith(u".dat"_s, Qt::CaseInsensitive) || projectFile.fileName().size() <= 4)
        return badUsage(u"%1 is not a project file (NAME.dat)"_s.arg(projectFile.filePath()));
    ProgramState state(projectFile.absolutePath());
    state.ProjectFile = projectFile.fileName();
    const Result<int> loaded = LoadDocFile(state);
    if (!loaded)
        return failure(loaded.error().describe());
    if (loaded.value() > 0)
        err() << "velmora-cli: " << loaded.value() << " unreadable lines of " << projectFile.filePath()
              << " were left out" << Qt::endl;

    PublishOptions options;
    options.backgroundMusic = !parser.isSet(noBackgroundMusic);
    options.notesMenuLink = parser.isSet(notesMenuLink);
    const QString parent = parser.isSet(to) ? parser.value(to) : projectFile.absolutePath();
    const QString name = parser.isSet(as) ? parser.value(as) : state.projectName();
    const PublishReport report = PublishProject(state.Pages, state.MusicSlots, parent, name, options);
    if (!report.finished())
        return failure(report.problem());
    const qsizetype pages = report.writtenFiles.size();
    out() << "Published " << pages << (pages == 1 ? " page to " : " pages to ") << QDir::toNativeSeparators(report.folder)
          << Qt::endl;
    return ExitSuccess;
}

int import(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption to(u"to"_s, {}, u"DIR"_s);
    const QCommandLineOption force(u"force"_s);
    parser.addOptions({to, force});
    QString problem;
    if (!parseCommand(parser, arguments, problem))
        return badUsage(problem);

    const QString folder = parser.positionalArguments().constFirst();
    const QString targetFolder = parser.isSet(to) ? parser.value(to) : QDir::currentPath();
    if (const QFileInfo target(targetFolder); !target.isDir()) {
        return failure(targetFolder
                       + (target.exists() ? u": This is a file, not a folder."_s : u": No such folder."_s));
    }
    const QString name = importProjectName(folder);
    if (!name.isEmpty()) {
        const QString target = QDir::toNativeSeparators(QDir(targetFolder).filePath(name + u".dat"_s));
        if (QFileInfo::exists(target) && !parser.isSet(force)) {
            return failure(target + u": A project file of this name exists already. Replacing it with the imported "
                                    "pages would lose the notes and link texts of its pages, which Notes files do "
                                    "not hold; give --force to replace it, or --to another folder."_s);
        }
    }

    const Result<ImportedProject> imported = importNotesFolder(folder);
    if (!imported)
        return failure(imported.error().describe());
    const ImportedProject &project = imported.value();
    ProgramState state(QFileInfo(targetFolder).absoluteFilePath());
    state.ProjectFile = project.ProjectFile;
    state.Pages = project.Pages;
    state.MusicSlots = project.MusicSlots;
    if (const Result<void> saved = SaveDoc(state); !saved)
        return failure(saved.error().describe());
    out() << "Imported " << project.filesImported << " files into "
          << QDir::toNativeSeparators(state.projectFilePath()) << Qt::endl;
    for (const QString &notice : project.notices())
        out() << notice << Qt::endl;
    return ExitSuccess;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.contains(u"--help"_s) || arguments.contains(u"-h"_s)) {
        out() << usage;
        out().flush();
        return ExitSuccess;
    }
    if (arguments.isEmpty())
        return badUsage(u"no command given"_s);
    // QCommandLineParser takes the first argument as the program's name, which here is the command.
    if (arguments.constFirst() == u"publish"_s)
        return publish(arguments);
    if (arguments.constFirst() == u"import"_s)
        return import(arguments);
    return badUsage(u"unknown command \"%1\""_s.arg(arguments.constFirst()));
}
