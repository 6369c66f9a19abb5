// Feeds arbitrary bytes as the body of a "Cutscene" block: every action reader, with the Seek and vector readers
// under them, and the default dialogue box built under the GUI layer's root sheet. What was read is written, read
// back, copied and played a few frames with no entity filed. The box's widgets need textures: run it under an X
// server.
#include "fuzz/GraphicsRun.h"
#include "gui/GuiLayer.h"
#include "scripting/Cutscene.h"
#include "scripting/StatManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{

/// Starts the cutscene and updates it a bounded number of frames, then stops what still runs.
void play(ombel::Cutscene& cutscene)
{
    cutscene.start();
    for (int frame = 0; frame < 8 && cutscene.isPlaying(); ++frame)
        cutscene.update(0.5f);
    cutscene.stopAllActions();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterGraphicsRun();
    // The root sheet the default dialogue box is built under, once, and found by every later dialogue.
    ombel::GuiLayer::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ombel::Cutscene cutscene;
    {
        std::istringstream body(text + "\n}\n");
        cutscene.read(body);
    }

    std::ostringstream written;
    cutscene.printHeader(written);
    cutscene.print(written);
    cutscene.printFooter(written);
    ombel::Cutscene reread;
    {
        std::istringstream back(written.str());
        std::string header;
        back >> header >> header;
        reread.read(back);
    }
    // What was written reads back to the same cutscene.
    std::ostringstream rewritten;
    reread.printHeader(rewritten);
    reread.print(rewritten);
    reread.printFooter(rewritten);
    if (rewritten.str() != written.str())
        std::abort();

    ombel::Cutscene copy(cutscene);
    play(copy);
    play(copy);
    play(reread);
    ombel::Cutscene::setCurrent(nullptr);
    ombel::StatManager::getInstance()->clear();
    return 0;
}
