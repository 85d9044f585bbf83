#include "rizezivor/phrases/SyncTaskWriter.h"

#include "common/tests/writer/docx/DocxTestSupport.h"
#include "common/text/Exceptions.h"
#include "rizezivor/phrases/SyncTask.h"
#include "rizezivor/phrases/SyncTasks.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace rizezivor {
namespace {

using common::String;
using Algorithm = SyncTaskAdjustBoundaryAlgorithm;
using Mode = SyncTaskDetectMode;

std::shared_ptr<SyncTask> chapterTask(const char16_t* language, const char16_t* audio) {
    auto task = std::make_shared<SyncTask>();
    task->setLangCode(language);
    task->setAudioFilename(audio);
    task->setPhrasesFilename(u"C:\\work\\phrases\\GEN_01.txt");
    task->setOutputFilename(u"GEN_01_timing.txt");
    task->setTaskDescription(u"never written");
    return task;
}

// Checks the document with xmllint when it is installed.
void expectWellFormed(const String& xml) {
    if (!docxtest::hasXmllint()) {
        std::cout << "xmllint is not installed: the job configuration is not checked\n";
        return;
    }
    docxtest::TemporaryFolder folder;
    xlsxtest::writeBytes(folder.path("config.xml"), xml.toUtf8());
    const auto result = docxtest::runProgram({"xmllint", "--noout", folder.path("config.xml").string()});
    EXPECT_EQ(result.status, 0) << result.output;
}

TEST(SyncTaskWriterTest, JobConfigurationLineByLine) {
    auto tasks = std::make_shared<SyncTasks>();
    auto first = chapterTask(u"sw", u"audio/GEN_01.mp3");
    first->getDetectHead().setDetectMode(Mode::AUTO_DETECT);
    first->getDetectHead().setAutoDetectMinSeconds(6);
    first->getDetectHead().setAutoDetectMaxSeconds(12.5);
    first->getDetectTail().setDetectMode(Mode::FIXED_LENGTH);
    first->getDetectTail().setFixedSeconds(3);
    first->setAdjustBoundaryAlgorithm(Algorithm::PERCENT);
    first->setAdjustBoundaryValue(33.5);
    tasks->add(first);
    tasks->add(chapterTask(u"xx", u"  "));  // no audio: left out, takes no number
    auto third = chapterTask(u"en", u"/data/GEN_03.mp3");
    third->getDetectHead().setDetectMode(Mode::FIXED_LENGTH);
    third->setAdjustBoundaryAlgorithm(Algorithm::PERCENT_50);
    third->setAdjustBoundaryValue(7);
    tasks->add(third);

    SyncTaskWriter writer(tasks);
    const String xml = writer.getConfigXml(u"job.zip");
    const String expected =
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        u"<job>\r\n"
        u"  <job-language>sw</job-language>\r\n"
        u"  <job-description>aeneas text-audio synchronisation tasks</job-description>\r\n"
        u"\r\n"
        u"  <tasks>\r\n"
        u"    <task>\r\n"
        u"      <task_language>sw</task_language>\r\n"
        u"      <task_description>task001</task_description>\r\n"
        u"      <task_custom_id>task001</task_custom_id>\r\n"
        u"      <is_text_file>assets/GEN_01.txt</is_text_file>\r\n"
        u"      <is_text_type>parsed</is_text_type>\r\n"
        u"      <is_audio_file>assets/GEN_01.mp3</is_audio_file>\r\n"
        u"      <os_task_file_head_tail_format>hidden</os_task_file_head_tail_format>\r\n"
        u"      <is_audio_file_detect_head_min>6.00</is_audio_file_detect_head_min>\r\n"
        u"      <is_audio_file_detect_head_max>12.50</is_audio_file_detect_head_max>\r\n"
        u"      <is_audio_file_tail_length>3.00</is_audio_file_tail_length>\r\n"
        u"      <task_adjust_boundary_algorithm>percent</task_adjust_boundary_algorithm>\r\n"
        u"      <task_adjust_boundary_percent_value>34</task_adjust_boundary_percent_value>\r\n"
        u"      <os_task_file_name>GEN_01_timing.txt</os_task_file_name>\r\n"
        u"      <os_task_file_format>tsv</os_task_file_format>\r\n"
        u"    </task>\r\n"
        u"\r\n"
        u"    <task>\r\n"
        u"      <task_language>en</task_language>\r\n"
        u"      <task_description>task002</task_description>\r\n"
        u"      <task_custom_id>task002</task_custom_id>\r\n"
        u"      <is_text_file>assets/GEN_01.txt</is_text_file>\r\n"
        u"      <is_text_type>parsed</is_text_type>\r\n"
        u"      <is_audio_file>assets/GEN_03.mp3</is_audio_file>\r\n"
        u"      <is_audio_file_head_length>0.00</is_audio_file_head_length>\r\n"
        u"      <task_adjust_boundary_algorithm>percent</task_adjust_boundary_algorithm>\r\n"
        u"      <task_adjust_boundary_percent_value>50</task_adjust_boundary_percent_value>\r\n"
        u"      <os_task_file_name>GEN_01_timing.txt</os_task_file_name>\r\n"
        u"      <os_task_file_format>tsv</os_task_file_format>\r\n"
        u"    </task>\r\n"
        u"  </tasks>\r\n"
        u"\r\n"
        u"  <os_job_file_name>job.zip</os_job_file_name>\r\n"
        u"  <os_job_file_container>zip</os_job_file_container>\r\n"
        u"  <os_job_file_hierarchy_type>flat</os_job_file_hierarchy_type>\r\n"
        u"  <os_job_file_hierarchy_prefix>.</os_job_file_hierarchy_prefix>\r\n"
        u"</job>\r\n";
    EXPECT_EQ(xml, expected);
    EXPECT_EQ(writer.getConfigXml(u"job.zip"), expected) << "a second call writes the same document again";
    expectWellFormed(xml);
}

TEST(SyncTaskWriterTest, EmptyJobAndFirstTaskLanguage) {
    const String empty = SyncTaskWriter(std::make_shared<SyncTasks>()).getConfigXml(u"out.zip");
    EXPECT_NE(empty.indexOf(u"<job-language>en</job-language>"), -1);
    EXPECT_NE(empty.indexOf(u"  <tasks>\r\n  </tasks>\r\n"), -1);
    EXPECT_NE(empty.indexOf(u"<os_job_file_name>out.zip</os_job_file_name>"), -1);

    auto tasks = std::make_shared<SyncTasks>();
    tasks->add(chapterTask(u"fr", u""));
    tasks->add(chapterTask(u"de", u"b.mp3"));
    const String xml = SyncTaskWriter(tasks).getConfigXml(u"out.zip");
    EXPECT_NE(xml.indexOf(u"<job-language>fr</job-language>"), -1) << "the first task's, though it is left out";
    EXPECT_NE(xml.indexOf(u"<task_custom_id>task001</task_custom_id>"), -1);
    EXPECT_EQ(xml.indexOf(u"task002"), -1);
    EXPECT_EQ(xml.indexOf(u"never written"), -1);
}

TEST(SyncTaskWriterTest, ValuesWithMarkupCharactersStayWellFormed) {
    auto tasks = std::make_shared<SyncTasks>();
    auto task = chapterTask(u"en<x>", u"R&B <live>.mp3");
    task->setOutputFilename(u"a&b.txt");
    tasks->add(task);
    const String xml = SyncTaskWriter(tasks).getConfigXml(u"job & <more>.zip");
    EXPECT_NE(xml.indexOf(u"<is_audio_file>assets/R&amp;B &lt;live&gt;.mp3</is_audio_file>"), -1) << xml.toUtf8();
    EXPECT_NE(xml.indexOf(u"<os_job_file_name>job &amp; &lt;more&gt;.zip</os_job_file_name>"), -1);
    expectWellFormed(xml);
}

TEST(SyncTaskWriterTest, TaskStrings) {
    SyncTask plain = *chapterTask(u"en", u"a.mp3");
    EXPECT_EQ(SyncTaskWriter::getTaskConfigString(plain, String()), u"task_language=en|is_text_type=parsed|os_task_file_format=tsv");

    SyncTask fixedHead = plain;
    fixedHead.getDetectHead().setDetectMode(Mode::FIXED_LENGTH);
    EXPECT_EQ(SyncTaskWriter::getHeadSecondsString(fixedHead), u"") << "a fixed length of 0";
    EXPECT_TRUE(SyncTaskWriter::getTaskConfigString(fixedHead, String()).endsWith(u"|is_audio_file_head_length="));
    EXPECT_TRUE(SyncTaskWriter::getTaskConfigString(fixedHead, u"12.5").endsWith(u"|is_audio_file_head_length=12.5"));
    fixedHead.getDetectHead().setFixedSeconds(5);
    EXPECT_EQ(SyncTaskWriter::getHeadSecondsString(fixedHead), u"5.00");

    // Tail of 3 s after a head of 5 s in 100 s of audio: the process length from version 1.2.1.
    fixedHead.getDetectTail().setDetectMode(Mode::FIXED_LENGTH);
    fixedHead.getDetectTail().setFixedSeconds(3);
    fixedHead.setAudioDuration(100);
    const struct {
        const char16_t* version;
        const char16_t* tail;
    } versions[] = {{u"", u"|is_audio_file_tail_length=3.00"},
                    {u"1.2.0", u"|is_audio_file_tail_length=3.00"},
                    {u"1.2.1", u"|is_audio_file_process_length=92.00"},
                    {u"1.7.3", u"|is_audio_file_process_length=92.00"}};
    for (const auto& v : versions) {
        fixedHead.setZudureVersion(v.version);
        EXPECT_TRUE(SyncTaskWriter::getTaskConfigString(fixedHead, String()).endsWith(v.tail)) << String(v.version).toUtf8();
    }

    SyncTask autoHead = plain;
    autoHead.getDetectHead().setDetectMode(Mode::AUTO_DETECT);
    autoHead.getDetectHead().setAutoDetectMinSeconds(3);
    autoHead.getDetectHead().setAutoDetectMaxSeconds(6);
    EXPECT_EQ(SyncTaskWriter::getTaskConfigString(autoHead, String()),
              u"task_language=en|is_text_type=parsed|os_task_file_format=tsv|os_task_file_head_tail_format=hidden"
              u"|is_audio_file_detect_head_min=3.00|is_audio_file_detect_head_max=6.00");

    const struct {
        Algorithm algorithm;
        double value;
        const char16_t* items;
    } algorithms[] = {
        {Algorithm::PERCENT, 33.5, u"|task_adjust_boundary_algorithm=percent|task_adjust_boundary_percent_value=34"},
        {Algorithm::PERCENT_50, 7, u"|task_adjust_boundary_algorithm=percent|task_adjust_boundary_percent_value=50"},
        {Algorithm::AFTER_CURRENT, 0.125, u"|task_adjust_boundary_algorithm=aftercurrent|task_adjust_boundary_aftercurrent_value=0.13"},
        {Algorithm::BEFORE_NEXT, 2.675, u"|task_adjust_boundary_algorithm=beforenext|task_adjust_boundary_beforenext_value=2.68"},
        {Algorithm::RATE, 20, u"|task_adjust_boundary_algorithm=rate|task_adjust_boundary_rate_value=20.00"},
    };
    for (const auto& a : algorithms) {
        SyncTask task = plain;
        task.setAdjustBoundaryAlgorithm(a.algorithm);
        task.setAdjustBoundaryValue(a.value);
        EXPECT_TRUE(SyncTaskWriter::getTaskConfigString(task, String()).endsWith(a.items)) << a.algorithm.getText().toUtf8();
    }
}

TEST(SyncTaskWriterTest, TaskStringRefusesValuesThatWouldAddOptions) {
    SyncTask task = *chapterTask(u"en|os_task_file_name=/etc/passwd", u"a.mp3");
    EXPECT_THROW(SyncTaskWriter::getTaskConfigString(task, String()), common::InvalidArgumentException);
    task.setLangCode(u"en");
    task.getDetectHead().setDetectMode(Mode::FIXED_LENGTH);
    for (const char16_t* length : {u"1|x=2", u"1=2", u"1~2"}) {
        EXPECT_THROW(SyncTaskWriter::getTaskConfigString(task, length), common::InvalidArgumentException)
            << String(length).toUtf8();
    }
}

} // namespace
} // namespace rizezivor
