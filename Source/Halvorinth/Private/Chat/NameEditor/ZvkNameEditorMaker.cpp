/*
 * Returns the name editor as a plain hv::Widget, passing the name attribute, change callback and
 * font through its arguments; an empty callback is accepted, and edits are then reported to
 * nobody.
 */
#include "Game/Chat/Public/Slots/ZvkNameEditorMaker.h"

#include "Game/Chat/NameEditor/ZvkNameEditor.h"

std::shared_ptr<hv::Widget> ZvkMakeNameEditor(hv::Attribute<std::string> Name, std::function<void(const std::string&)> OnNameChanged,
                                              hv::UiFontSpec Font)
{
    SZvkNameEditor::FArguments Arguments;
    Arguments.Name = std::move(Name);
    Arguments.OnNameChanged.Bind([Changed = std::move(OnNameChanged)](const std::string& Text) {
        if (Changed)
            Changed(Text);
    });
    Arguments.Font = Font;
    Arguments.bFontSet = true;
    auto Editor = SZvkNameEditor::Make(std::move(Arguments));
    Editor->Tag = "NameCard";
    return Editor;
}
