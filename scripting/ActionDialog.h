#ifndef OMBEL_ACTIONDIALOG_H
#define OMBEL_ACTIONDIALOG_H

#include "scripting/Action.h"
#include "utils/Scriptable.h"

#include <set>
#include <string>

namespace ombel
{

class Textbox;

/// Shows a line of dialogue (literal, or a translated text of the text manager) with an optional icon in a text
/// box until one of the advance inputs is pressed; stop hides the box. The default box is the shared
/// "cutscene_textbox" under the GUI layer's root sheet, built hidden by the first default-made action. With no
/// advance input registered the action finishes at its first update with a log line.
class ActionDialog : public Action, public tools::Scriptable
{
public:
    /// Finds or builds the default box (none without a root sheet).
    ActionDialog();
    /// textbox: not owned; must outlive the action's use of it (may be null).
    explicit ActionDialog(Textbox* textbox);
    ActionDialog(Textbox* textbox, const std::string& text, const std::string& iconImageName);
    ActionDialog(Textbox* textbox, const std::string& translationKey, int textIndex, const std::string& iconImageName);

    ActionDialog* clone() const override { return new ActionDialog(*this); }

    void start() override;
    void update(float dt) override;
    void stop() override;

    void setTextbox(Textbox* textbox) { m_textbox = textbox; }
    Textbox* getTextbox() const { return m_textbox; }
    void setText(const std::string& text) { m_text = text; }
    const std::string& getText() const { return m_text; }
    void setIconImageName(const std::string& name) { m_iconImageName = name; }
    void setTranslation(const std::string& key, int index);

    /// Input manager action ids whose press (state 1) advances every dialogue.
    static void addAdvanceInput(int actionId);
    static void removeAdvanceInput(int actionId);
    static void clearAdvanceInputs();
    static bool isAdvanceInputPressed();

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "text" and "iconImageName" (quoted rest of line), "translation" (key and index), "customTextbox" (name);
    /// words up to "}".
    void read(std::istream& stream) override;

private:
    /// The shared default box, found or built under the root sheet; null without one.
    static Textbox* defaultTextbox();

    static std::set<int> s_advanceInputs;

    Textbox* m_textbox = nullptr;
    std::string m_translationKey;
    int m_textIndex = -1;
    std::string m_text;
    std::string m_iconImageName;
    std::string m_customTextbox;
};

} // namespace ombel

#endif
