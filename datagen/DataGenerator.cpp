/*
 * Runs the whole generation: clears the traces of an earlier run, writes every table row in
 * parallel, then adds the configuration files, the manifest and the stamp. writeRow() is the one
 * place that maps a kind of row to its producer, and each row becomes one task whose result says
 * whether it was written. The steps after the tasks run on the calling thread and stop at the
 * first failure. The order matters, because the stamp vouches for everything written before it.
 */
#include "datagen/DataGenerator.h"

#include "datagen/AnimationOut.h"
#include "datagen/AtomicFile.h"
#include "datagen/LevelProducer.h"
#include "datagen/MusicComposer.h"
#include "datagen/OggOut.h"
#include "datagen/PictureProducer.h"
#include "datagen/PngOut.h"
#include "datagen/SoundSynth.h"
#include "datagen/TaskPool.h"
#include "datagen/VideoComposer.h"
#include "datagen/XmlOut.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>

namespace datagen
{

namespace
{

// A source that cannot be opened reads as no bytes, so a missing file and an empty one both give
// false and leave the target untouched.
bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream stream(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return !bytes.empty() && AtomicFile::write(to, bytes);
}

/// Removes temporary files an interrupted run left behind.
void removeLeftovers(const std::string& folder)
{
    std::error_code error;
    // Paths are gathered first and removed afterwards, so the folder tree does not change while it
    // is being walked.
    std::vector<std::filesystem::path> leftovers;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        const std::string name = it->path().filename().string();
        // Matches the names AtomicFile::temporaryPath makes: ".hero.part.png" goes,
        // "hero.part.png" stays.
        if (name.size() > 1 && name[0] == '.' && name.find(".part") != std::string::npos && it->is_regular_file(error))
            leftovers.push_back(it->path());
    }
    for (const std::filesystem::path& path : leftovers)
        std::filesystem::remove(path, error);
}

// Counts processor time of the calling thread only, so waiting and the work of other threads are
// left out. Two readings can be subtracted only when both come from the same thread.
double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

bool DataGenerator::writeRow(const AssetRow& row, const std::string& outDir)
{
    // For a row path "../../../Data/a/b.png" this is outDir + "/Data/a/b.png". Producers given
    // outDir instead of this path receive the whole row with it.
    const std::string file = outDir + "/" + AssetTable::relativePath(row.path);
    switch (row.kind)
    {
        case AssetKind::Image:
            // A backdrop is an image by kind but comes from the level producer, so it must be
            // caught before the general picture case.
            if (row.action == "backdrop")
                return LevelProducer::write(row, outDir);
            return PngOut::write(PictureProducer::picture(row), file);
        case AssetKind::AnimationFile:
        case AssetKind::AnimationFolder:
        case AssetKind::AnimationAtlas:
            return AnimationOut::write(row, outDir);
        case AssetKind::Sound:
            return OggOut::write(SoundSynth::make(row.path), file, row.path);
        case AssetKind::Music:
            return OggOut::write(MusicComposer::compose(row.path), file, row.path);
        case AssetKind::Video:
            return VideoComposer::write(row, file);
        case AssetKind::Font:
            return copyFile(GameFontPath, file);
        case AssetKind::LevelList:
        case AssetKind::LevelSection:
        case AssetKind::Svg:
            return LevelProducer::write(row, outDir);
    }
    // A kind without a case ends here and counts as a failed row.
    return false;
}

bool DataGenerator::run(const AssetTable& table, const std::string& outDir, int jobs)
{
    const std::string stamp = outDir + "/" + StampName;
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    // Removed before anything else changes, so a run that stops halfway cannot leave an old stamp
    // over a mixed tree.
    std::remove(stamp.c_str());
    // Must come before the tasks start, or it could delete temporaries they are still writing.
    removeLeftovers(outDir + "/Data");

    std::mutex timesMutex;
    std::map<std::string, std::pair<int, double>> cpuByKind;
    std::vector<TaskPool::Task> tasks;
    for (const AssetRow& row : table.rows())
        tasks.push_back(
            [&row, &outDir, &timesMutex, &cpuByKind]
            {
                const double start = threadCpuSeconds();
                const bool written = writeRow(row, outDir);
                const double spent = threadCpuSeconds() - start;
                // Taken only once the row is done: the lock guards the shared totals, and holding
                // it during writeRow() would make the rows run one at a time.
                std::lock_guard<std::mutex> lock(timesMutex);
                auto& entry = cpuByKind[kindName(row.kind)];
                ++entry.first;
                entry.second += spent;
                return written;
            });
    // Tasks were added in row order, so a failed index is also the index of its row.
    const std::vector<std::size_t> failed = TaskPool(jobs).run(tasks);
    for (const auto& entry : cpuByKind)
        std::printf("keoli_datagen: %-13s %4d files %7.2f s CPU\n", entry.first.c_str(), entry.second.first,
                    entry.second.second);
    for (const std::size_t index : failed)
        std::fprintf(stderr, "keoli_datagen: could not write %s\n", table.rows()[index].path.c_str());
    // Rows already written stay on disk, but without the manifest and stamp of this run.
    if (!failed.empty())
        return false;

    const std::string cwd = workingDirectory(outDir);
    const std::string config = cwd + "/ombel.cfg";
    // An existing ombel.cfg is kept with its contents, while resources.cfg below is written anew
    // each time.
    if (!std::filesystem::exists(config, error) && !XmlOut::write(config, XmlOut::configText()))
        return false;
    if (!XmlOut::write(cwd + "/resources.cfg", XmlOut::resourceListText()))
        return false;
    std::ostringstream manifest;
    table.writeManifest(manifest);
    if (!AtomicFile::write(outDir + "/" + ManifestName, manifest.str()))
        return false;
    return AtomicFile::write(stamp, "keoli_datagen " + std::to_string(table.rows().size()) + " files\n");
}

} // namespace datagen
