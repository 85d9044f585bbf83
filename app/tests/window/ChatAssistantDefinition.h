#pragma once

// The definition of an assistant that offers the chat, whose one provider is a stand-in service at
// a loopback address, with the two tabs (Bible, Assistant) that show it: for the window tests that
// chat with the assistant in the built program.

#include <string>

namespace windowtest {

/// The elements to put before "</app-definition>", the provider's address being `base`.
inline std::string chatAssistantDefinition(const std::string& base) {
    return R"(
  <tab-types>
    <tab-type id="1" style="text"><tab-name><translation>Bible</translation></tab-name></tab-type>
    <tab-type id="2" style="text"><tab-name><translation>Assistant</translation></tab-name></tab-type>
  </tab-types>
  <assistant enabled="true">
    <providers>
      <provider service="custom" enabled="true" id="stand-in">
        <base-url value=")" + base + R"("/>
        <model value="stand-in-model"/>
        <api-key>sk-stand-in-chat-key</api-key>
      </provider>
    </providers>
    <heading><translation>How can I help?</translation></heading>
    <translation-mappings default-lang="en">
      <translation-mapping id="chat-task-title"><translation>Chat with the assistant</translation></translation-mapping>
      <translation-mapping id="chat-standalone-heading"><translation>Ask about the Bible</translation></translation-mapping>
      <translation-mapping id="chat-standalone-app-bar-title"><translation>Assistant chat</translation></translation-mapping>
    </translation-mappings>
    <features type="assistant">
      <feature name="chat-task" value="true"/>
      <feature name="tab-type" value="2"/>
    </features>
    <tasks>
      <task enabled="true">
        <title><translation>Summarise this chapter</translation></title>
        <prompt>Summarise the chapter.</prompt>
      </task>
    </tasks>
  </assistant>
)";
}

}  // namespace windowtest
