#pragma once
// An environment variable of this process and of the programs it starts,
// put back as it was when the setting ends.
#include <QByteArray>
#include <QtGlobal>

#include <string>

class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const std::string& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name))
    {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~EnvironmentSetting() { had_ ? qputenv(name_, before_) : qunsetenv(name_); }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray before_;
};
