/*
 * Shows one line of dialogue in a text box and holds the cutscene until the player moves on. The
 * start settles which box and which text to use, fills the box and shows it; the updates only
 * watch the advance inputs, and the stop hides the box again. The advance inputs are one static
 * set shared by the dialogues, so at least one must be registered before a dialogue is to wait for
 * the player. Default-made actions share one box, so each start must set its text and its icon
 * afresh.
 */
#include "scripting/ActionDialog.h"

#include "Core/InputManager.h"
#include "graphics/Color.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/GUISheet.h"
#include "gui/GuiLayer.h"
#include "gui/TextElement.h"
#include "gui/Textbox.h"
#include "scripting/ActionText.h"
#include "scripting/TextManager.h"
#include "utils/Logger.h"

namespace ombel
{

std::set<int> ActionDialog::s_advanceInputs;

// Looks into the GUI at once, so the root sheet has to exist before the action is made; otherwise
// it has no box until one is set or a custom one is found at start.
ActionDialog::ActionDialog() : m_textbox(defaultTextbox()) {}

ActionDialog::ActionDialog(Textbox* textbox) : m_textbox(textbox) {}

ActionDialog::ActionDialog(Textbox* textbox, const std::string& text, const std::string& iconImageName)
    : m_textbox(textbox), m_text(text), m_iconImageName(iconImageName)
{
}

ActionDialog::ActionDialog(Textbox* textbox, const std::string& translationKey, int textIndex,
                           const std::string& iconImageName)
    : m_textbox(textbox), m_translationKey(translationKey), m_textIndex(textIndex), m_iconImageName(iconImageName)
{
}

Textbox* ActionDialog::defaultTextbox()
{
    GUISheet* root = GuiLayer::getInstance()->getRoot();
    if (root == nullptr)
        return nullptr;
    const char* const name = "cutscene_textbox";
    // Found by name, so the box is built once and later default-made actions reuse it. A child of
    // that name which is no Textbox is not accepted.
    if (auto* existing = dynamic_cast<Textbox*>(root->findChild(name)))
        return existing;
    const Color white(255, 255, 255, 255);
    auto* box = new Textbox(name, 2147483647, kinra::Vector2<float>(0.66f, 0.25f), kinra::Vector2<float>(0.16f, 0.7f),
                            kinra::Vector2<float>(), kinra::Vector2<float>());
    box->setBackground("textboxBackground.png");
    box->setBackgroundStretched(true);
    // Only a refused box is deleted here. An accepted one stays under the sheet, where the next
    // search finds it.
    if (!root->addChild(box))
    {
        delete box;
        tools::Logger::print(stderr, "ActionDialog: the root sheet refused the default text box\n");
        return nullptr;
    }
    if (Border* border = box->addOption())
    {
        border->setThickness(32);
        border->setColor(white);
        border->setCorners("textbox_border_angle.png", 1, 0.f);
        border->setEdges("textbox_border_bord.png", 2, 0.f);
    }
    box->createTextElement(kinra::Vector2<float>(0.7f, 0.8f), kinra::Vector2<float>(0.25f, 0.1f));
    if (TextElement* text = box->getTextElement())
    {
        box->setTextColor(white);
        text->setLineCount(5);
        text->setLineHeight(0.2f);
        text->setCharacterScale(0.8f);
    }
    box->createIcon("", kinra::Vector2<float>(0.2f, 0.8f), kinra::Vector2<float>(0.025f, 0.1f));
    if (Button* icon = box->getIcon())
        icon->setBackgroundStretched(true);
    // Hidden until a dialogue starts, since building the box may happen long before the first line
    // is spoken.
    box->setVisible(0);
    return box;
}

void ActionDialog::setTranslation(const std::string& key, int index)
{
    m_translationKey = key;
    m_textIndex = index;
}

void ActionDialog::start()
{
    Action::start();
    // Searched at start and not while reading, so the custom box may be made after the text block
    // is read. If it is not found, the current box is kept.
    if (!m_customTextbox.empty())
        if (GUISheet* root = GuiLayer::getInstance()->getRoot())
            if (auto* custom = dynamic_cast<Textbox*>(root->findChild(m_customTextbox)))
                m_textbox = custom;
    // A translation replaces the literal text and is fetched at each start, so a replay shows what
    // the text manager holds then. With the default index of -1 the literal text stays.
    if (!m_translationKey.empty() && m_textIndex >= 0)
        m_text = TextManager::getInstance().getText(m_translationKey, m_textIndex);
    // Nothing is shown without a box, but the updates still wait for an advance input.
    if (m_textbox == nullptr)
        return;
    if (Button* icon = m_textbox->getIcon())
    {
        // The icon is hidden explicitly, because a shared box may still show the one of the
        // previous dialogue.
        if (m_iconImageName.empty())
            icon->setVisible(0);
        else
        {
            icon->setBackground(m_iconImageName);
            icon->setVisible(1);
        }
    }
    m_textbox->setVisible(1);
    m_textbox->setText(m_text);
}

void ActionDialog::update(float /*dt*/)
{
    if (isFinished())
        return;
    // With no input to wait for, the dialogue could not end and the cutscene would stand still.
    if (s_advanceInputs.empty())
    {
        tools::Logger::print(stderr, "ActionDialog: no advance input registered; dialogue skipped\n");
        setFinished(true);
        return;
    }
    if (isAdvanceInputPressed())
        setFinished(true);
}

void ActionDialog::stop()
{
    if (m_textbox != nullptr)
        m_textbox->setVisible(0);
}

void ActionDialog::addAdvanceInput(int actionId)
{
    s_advanceInputs.insert(actionId);
}

void ActionDialog::removeAdvanceInput(int actionId)
{
    s_advanceInputs.erase(actionId);
}

void ActionDialog::clearAdvanceInputs()
{
    s_advanceInputs.clear();
}

bool ActionDialog::isAdvanceInputPressed()
{
    InputManager* input = InputManager::getInstance();
    for (const int id : s_advanceInputs)
        if (input->getActionState(id) == 1)
            return true;
    return false;
}

void ActionDialog::printHeader(std::ostream& stream) const
{
    stream << "ActionDialog\n{\n";
}

void ActionDialog::print(std::ostream& stream) const
{
    // Empty parts are left out, so reading the block back leaves them at their defaults.
    if (!m_text.empty())
        actiontext::writeQuoted(stream, "text", m_text);
    if (!m_iconImageName.empty())
        actiontext::writeQuoted(stream, "iconImageName", m_iconImageName);
    if (!m_translationKey.empty())
        stream << "\ttranslation " << m_translationKey << " " << m_textIndex << "\n";
    if (!m_customTextbox.empty())
        stream << "\tcustomTextbox " << m_customTextbox << "\n";
}

void ActionDialog::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "text")
            m_text = actiontext::readQuoted(stream);
        else if (word == "iconImageName")
            m_iconImageName = actiontext::readQuoted(stream);
        else if (word == "translation")
        {
            // The key is one word and the index follows it: "translation intro 3" gives the key
            // "intro" and the index 3.
            if (stream >> word)
                m_translationKey = word;
            actiontext::readNumber(stream, m_textIndex);
        }
        else if (word == "customTextbox")
        {
            if (stream >> word)
                m_customTextbox = word;
        }
    }
}

} // namespace ombel
