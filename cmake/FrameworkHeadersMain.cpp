// The program that builds the tree's precompiled header of the framework for executables.
int main()
{
    return 0;
}
